// The main window's driver on Win32: input as the message loop receives it, and what the
// controls show; the window's cases are in cases/window_cases.cpp.
#include "support_win32.h"

#include "cases/window_controls.h"
#include "input_win32.h"
#include "model/window_player.h"
#include "vcl/button.h"
#include "vcl/edit.h"
#include "vcl/richedit.h"
#include "window/rechenblatt.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>

using namespace vcl;
using driver::Control;

namespace {

// Drives one real form on the calling thread. Input is posted to the message queue and then pumped
// for a fixed time, so a click's or key's handlers get their turn before the method returns; the
// readers ask the controls directly and pump nothing.
class Win32WindowDriver : public driver::WindowDriver
{
public:
    Win32WindowDriver()
    {
        // The rest of a gesture whose press opened a box would go to the box.
        m_input.boxesCaught = [this] {
            return m_boxes.boxes.size();
        };
        m_form.Show(SW_SHOWNORMAL);
        SetForegroundWindow(m_form.Handle());
        // A wait that runs out does not throw here; the result is kept for Started(), so the
        // caller decides what a window without focus means.
        m_started = processUntil([this] { return GetFocus() == m_form.Faktor_eins->Handle(); });
    }

    bool Started() override { return m_started; }

    void Press(Control target, driver::Pointer pointer) override
    {
        m_input.Press(driver::ControlOf(m_form, target), pointer);
        processFor(100);
    }

    void TypeInto(Control name, const std::string &text) override
    {
        const TEdit *field = driver::FieldOf(m_form, name);
        // The click must come first, because key() posts to whichever control holds the focus.
        click(field->Handle());
        // From 0 to -1 selects the whole text, so the one Delete that follows empties the field.
        // It is sent, not posted, to take effect before that key.
        SendMessageW(field->Handle(), EM_SETSEL, 0, -1);
        key(VK_DELETE);
        for (const wchar_t c : FromUtf8(text))
            PostMessageW(field->Handle(), WM_CHAR, c, 1);
        processFor(50);
    }

    void KeyPress(driver::Key which) override
    {
        const bool shift = which == driver::Key::Backtab;
        if (shift)
            setKey(VK_SHIFT, true);
        // The Shift state has to last until key() has pumped the messages, since it is looked up
        // while Tab is handled, not when it is posted.
        key(VK_TAB);
        if (shift)
            setKey(VK_SHIFT, false);
    }

    void SetText(Control field, const std::string &text) override
    {
        driver::SetTextOf(m_form, field, text);
    }
    std::optional<std::string> CallClickHandler() override
    {
        return driver::CallClickHandlerOf(m_form);
    }

    std::string Text(Control field) override
    {
        return Utf8(driver::FieldOf(m_form, field)->Text());
    }
    std::string Selected(Control name) override
    {
        const TEdit *field = driver::FieldOf(m_form, name);
        DWORD start = 0;
        DWORD end = 0;
        SendMessageW(field->Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        // The end is exclusive: 1 and 3 in "1234" give "23", and equal ends give an empty string.
        return Utf8(field->Text().substr(start, end - start));
    }
    bool HasFocus(Control field) override
    {
        return GetFocus() == driver::FieldOf(m_form, field)->Handle();
    }
    int Exits(Control field) override
    {
        // Any control other than FaktorEins gets the second field's count.
        return field == Control::FaktorEins ? m_counts.exitsEins : m_counts.exitsZwei;
    }
    std::vector<driver::Line> Lines(Control name) override
    {
        const TRichEdit *column = driver::ColumnOf(m_form, name);
        std::vector<driver::Line> lines;
        for (auto &[text, colour] : ColumnLines(column->Handle(), column->Text()))
            lines.push_back({std::move(text), std::move(colour)});
        return lines;
    }
    std::vector<driver::Box> Boxes() override
    {
        std::vector<driver::Box> boxes;
        std::transform(m_boxes.boxes.begin(), m_boxes.boxes.end(), std::back_inserter(boxes),
                       [](const BoxCatcher::Box &box) {
                           return driver::Box{Utf8(box.title), Utf8(box.text), box.errorIcon};
                       });
        return boxes;
    }
    std::string Caption() override
    {
        // A caption longer than 255 characters is cut off.
        wchar_t caption[256] = {};
        GetWindowTextW(m_form.Handle(), caption, 256);
        return Utf8(caption);
    }
    std::string BoxTitle() override { return "test_rechenblatt_win32"; }

private:
    // A left click in the control, as the message loop receives it.
    static void click(HWND target)
    {
        const LPARAM at = MAKELPARAM(5, 5);
        PostMessageW(target, WM_LBUTTONDOWN, MK_LBUTTON, at);
        // Lets the press be handled before the release is queued.
        processFor(50);
        PostMessageW(target, WM_LBUTTONUP, 0, at);
        processFor(100);
    }
    // A key's press and release to the control that holds the focus.
    static void key(UINT virtualKey)
    {
        // Read once, so the release goes to the same control as the press even when the key, such
        // as Tab, moves the focus.
        const HWND focus = GetFocus();
        PostMessageW(focus, WM_KEYDOWN, virtualKey, 1);
        // Bits 30 and 31 mark a key that was down and is now going up; the low 1 is the repeat
        // count.
        PostMessageW(focus, WM_KEYUP, virtualKey, 0xC0000001);
        processFor(100);
    }

    BoxCatcher m_boxes;
    // Must stay above the counts and the input, which are built from a reference to it.
    TRechenblatt m_form;
    model::HandlerCounts m_counts{m_form};
    Win32Input m_input{m_form};
    bool m_started = false;
};

} // namespace

std::unique_ptr<driver::WindowDriver> driver::NewWindow()
{
    return std::make_unique<Win32WindowDriver>();
}
