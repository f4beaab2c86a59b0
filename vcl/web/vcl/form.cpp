// A form on the page: its lifecycle, the description's setters and show.
#include "vcl/form.h"

#include <algorithm>

using emscripten::val;

namespace vcl {

TForm::TForm(TWinControl * /*parent*/)
{
    CreateFormElement();
    m_element["classList"].call<void>("add", val("form"));
    m_element.call<void>("setAttribute", val("role"), val("group"));
    // Hidden until shown; the page holds it from the start, so its controls are laid out once.
    m_element["style"].set("visibility", val("hidden"));
    val::global("document")["body"].call<void>("appendChild", m_element);
    SetFormFont(u"MS Sans Serif", 8);
}

TForm::~TForm()
{
    m_input.Uninstall();
    m_hints.Uninstall();
    m_screen.Uninstall();
    for (auto it = m_controls.rbegin(); it != m_controls.rend(); ++it)
        delete *it;
    m_controls.clear();
}

void TForm::AddControl(TWinControl *Control)
{
    m_controls.push_back(Control);
    m_element.call<void>("appendChild", Control->Element());
    if (Control->TakesFocus())
        m_tabOrder.push_back(Control);
}

void TForm::SetClientSize(int Width, int Height)
{
    m_element["style"].set("width", std::to_string(Width) + "px");
    m_element["style"].set("height", std::to_string(Height) + "px");
    m_screen.SetDesignedSize(Width, Height);
}

void TForm::SetFormFont(const String &Face, int Points)
{
    m_element["style"].set("fontFamily", FontFamilyOf(Face));
    m_element["style"].set("fontSize", FontSizeOf(Points));
}

void TForm::SetCaption(const String &Caption)
{
    // The page's title is the window's caption.
    val::global("document").set("title", val(Caption));
}

void TForm::SetTabOrder(std::initializer_list<TWinControl *> Controls)
{
    m_tabOrder.assign(Controls.begin(), Controls.end());
    // The page's own order follows the tab order, for assistive technology that walks it.
    for (TWinControl *control : m_tabOrder)
        m_element.call<void>("appendChild", control->Element());
}

void TForm::Loaded()
{
    m_input.Install();
    m_hints.Install(m_element, HintPause, HintHidePause);
    m_screen.Install(m_element);
}

void TForm::Show()
{
    m_element["style"].set("visibility", val("visible"));
    m_screen.Fit();
    m_input.Shown();
}

} // namespace vcl
