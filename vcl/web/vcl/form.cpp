// A form on the page: its lifecycle, the description's setters and show.
#include "vcl/form.h"

#include "vcl/element.h"

#include <algorithm>
#include <string>

using emscripten::val;

namespace vcl {

TForm::TForm(TWinControl * /*parent*/)
{
    CreateFormElement("form");
    SetElementAttribute(m_element, "role", u"group");
    // The window: its title bar with the caption above the form's client area, as on the
    // desktop, so that the caption is seen where a tab or a home screen app shows little or
    // none of the page's title.
    m_window = CreateElement("div", "window");
    m_caption = CreateElement("h1", "caption");
    // Assistive technology meets the window as a region named by its caption.
    SetElementAttribute(m_caption, "id", u"caption");
    SetElementAttribute(m_window, "role", u"region");
    SetElementAttribute(m_window, "aria-labelledby", u"caption");
    m_announcement = CreateElement("div", "announcement");
    SetElementAttribute(m_announcement, "role", u"status");
    AppendElement(m_window, m_caption);
    AppendElement(m_window, m_element);
    AppendElement(m_window, m_announcement);
    // Hidden until shown; the page holds it from the start, so its controls are laid out once.
    SetElementStyle(m_window, "visibility", u"hidden");
    AppendElement(val::global("document")["body"], m_window);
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

void TNativeForm::AddControl(TWinControl *Control)
{
    m_controls.push_back(Control);
    AppendElement(m_element, Control->Element());
    if (Control->TakesFocus())
        m_tabOrder.push_back(Control);
}

void TForm::SetClientSize(int Width, int Height)
{
    SizeElement(m_element, Width, Height);
    // The title bar is as wide as the client area; its caption wraps where it is longer.
    m_window["style"].set("width", std::to_string(Width) + "px");
    m_screen.SetDesignedSize(Width, Height);
}

void TForm::SetDesignedPosition(int /*Left*/, int /*Top*/)
{
    // The page places its window itself.
}

void TForm::SetFormFont(const String &Face, int Points)
{
    SetElementFont(m_element, Face, Points);
}

void TForm::SetCaption(const String &Caption)
{
    // The page's title is the window's caption.
    // The page has it as its title from the start; writing it again would cost the start a
    // notice to the browser.
    val document = val::global("document");
    if (document["title"].as<String>() != Caption)
        SetElementProperty(document, "title", Caption);
    SetElementProperty(m_caption, "textContent", Caption);
}

void TForm::SetTabOrder(std::initializer_list<TWinControl *> Controls)
{
    m_tabOrder.assign(Controls.begin(), Controls.end());
    // The page's own order follows the tab order, for assistive technology that walks it.
    for (TWinControl *control : m_tabOrder)
        AppendElement(m_element, control->Element());
}

void TForm::Loaded()
{
    m_input.Install();
    m_hints.Install(m_element, HintPause, HintHidePause);
    m_screen.Install(m_window, m_caption);
}

void TNativeForm::Show()
{
    SetElementStyle(m_window, "visibility", u"visible");
    m_screen.Fit();
    m_input.Shown();
}

void TForm::Announce(const String &Text)
{
    // A new text node each time: the same words twice are told twice.
    val document = val::global("document");
    m_announcement.call<void>("replaceChildren", document.call<val>("createTextNode", val(Text)));
}

} // namespace vcl
