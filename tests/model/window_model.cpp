// The window's rules as a small state machine, written from the rules, not from the window's code.
#include "window_model.h"

#include "calc/factor_check.h"
#include "calc/halving_table.h"
#include "worked_example.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <utility>

namespace model {

namespace {

const char *const Black = "black";
const char *const Red = "red";
// The letter the input method holds pending.
const char *const PendingText = "x";

// The tab order: the fields, the button, then the three columns, and round again.
const Control TabOrder[] = {Control::Faktor_eins, Control::Faktor_zwei, Control::Button1,
                            Control::RE,          Control::RE2,         Control::RE3};

Control neighbour(Control control, int step)
{
    const int count = static_cast<int>(std::size(TabOrder));
    const int at = static_cast<int>(std::find(std::begin(TabOrder), std::end(TabOrder), control) -
                                    std::begin(TabOrder));
    return TabOrder[(at + step + count) % count];
}

std::string describeLines(const std::vector<Line> &lines)
{
    if (lines.empty())
        return "nothing";
    std::string out;
    for (const Line &line : lines) {
        if (!out.empty())
            out += " | ";
        out += '"' + line.text + '"';
        if (!line.colour.empty())
            out += " (" + line.colour + ')';
    }
    return out;
}

std::string describeBoxes(const std::vector<Box> &boxes)
{
    if (boxes.empty())
        return "none";
    std::string out;
    for (const Box &box : boxes) {
        if (!out.empty())
            out += ", ";
        out += '"' + box.text + "\" (caption \"" + box.caption + "\", icon " + box.icon +
               ", buttons " + box.buttons + "; while open Faktor_eins held \"" + box.faktorEins +
               "\", Faktor_zwei \"" + box.faktorZwei + "\")";
    }
    return out;
}

std::string describeList(const std::vector<std::string> &items)
{
    if (items.empty())
        return "none";
    std::string out;
    for (const std::string &item : items)
        out += (out.empty() ? "\"" : ", \"") + item + '"';
    return out;
}

} // namespace

std::string nameOf(Control control)
{
    switch (control) {
    case Control::Faktor_eins:
        return "Faktor_eins";
    case Control::Faktor_zwei:
        return "Faktor_zwei";
    case Control::Button1:
        return "Button1";
    case Control::RE:
        return "RE";
    case Control::RE2:
        return "RE2";
    case Control::RE3:
        return "RE3";
    }
    return "?";
}

std::string describe(Action action)
{
    switch (action) {
    case Action::Tab:
        return "Tab";
    case Action::ShiftTab:
        return "Shift+Tab";
    case Action::ClickFaktorEins:
        return "a left click on Faktor_eins";
    case Action::ClickFaktorZwei:
        return "a left click on Faktor_zwei";
    case Action::ClickButton1:
        return "a left click on Button1";
    case Action::ClickLabel1:
        return "a left click on Label1";
    case Action::ClickRE:
        return "a left click on RE";
    case Action::ClickRE2:
        return "a left click on RE2";
    case Action::ClickRE3:
        return "a left click on RE3";
    case Action::DoubleClickFaktorZwei:
        return "a double click on Faktor_zwei";
    case Action::RightClickFaktorZwei:
        return "a right click on Faktor_zwei (a menu is closed with Esc)";
    case Action::TouchTapRE2:
        return "a touch tap on RE2";
    case Action::AssistiveFocusFaktorZwei:
        return "an assistive technology's focus request on Faktor_zwei";
    case Action::DropAbcOnFaktorZwei:
        return "a drop of \"abc\" onto Faktor_zwei";
    case Action::Type7:
        return "typing \"7\"";
    case Action::TypeAbc:
        return "typing \"abc\"";
    case Action::PendingLetter:
        return "an input method's pending letter \"x\", left pending";
    case Action::EmptyField:
        return "Ctrl+A, Delete";
    case Action::Space:
        return "Space";
    case Action::AssistivePressButton1:
        return "an assistive technology's press of Button1";
    case Action::Enter:
        return "Enter";
    case Action::Type1000:
    case Action::Type1001:
    case Action::Type2:
    case Action::TypeMinus5:
    case Action::TypeHex3E8:
        return "typing \"" + typedText(action) + '"';
    }
    return "?";
}

std::string typedText(Action action)
{
    switch (action) {
    case Action::Type7:
        return "7";
    case Action::TypeAbc:
        return "abc";
    case Action::Type1000:
        return "1000";
    case Action::Type1001:
        return "1001";
    case Action::Type2:
        return "2";
    case Action::TypeMinus5:
        return "-5";
    case Action::TypeHex3E8:
        return "$3E8";
    default:
        return {};
    }
}

bool playedByKey(Action action)
{
    return action == Action::Tab || action == Action::ShiftTab || action == Action::Space ||
           action == Action::Enter;
}

std::string firstDifference(const Observation &expected, const Observation &actual)
{
    std::ostringstream out;
    if (expected.focus != actual.focus)
        out << "the focus is in " << actual.focus << ", expected in " << expected.focus;
    else if (expected.faktorEins != actual.faktorEins)
        out << "Faktor_eins reads \"" << actual.faktorEins << "\", expected \""
            << expected.faktorEins << '"';
    else if (expected.faktorZwei != actual.faktorZwei)
        out << "Faktor_zwei reads \"" << actual.faktorZwei << "\", expected \""
            << expected.faktorZwei << '"';
    else if (expected.boxes != actual.boxes)
        out << "boxes opened: " << describeBoxes(actual.boxes) << ", expected "
            << describeBoxes(expected.boxes);
    else if (expected.menus != actual.menus)
        out << "context menus opened on: " << describeList(actual.menus) << ", expected "
            << describeList(expected.menus);
    else if (expected.pressed != actual.pressed)
        out << (actual.pressed ? "\"berechnen\" ran, expected it not to"
                               : "\"berechnen\" did not run, expected it to");
    else if (expected.exitsEins != actual.exitsEins || expected.exitsZwei != actual.exitsZwei)
        out << "the exit handlers ran " << actual.exitsEins << " and " << actual.exitsZwei
            << " times (Faktor_eins, Faktor_zwei), expected " << expected.exitsEins << " and "
            << expected.exitsZwei;
    else {
        static const char *const names[] = {"RE", "RE2", "RE3"};
        for (std::size_t c = 0; c < 3; ++c) {
            if (expected.columns[c] != actual.columns[c]) {
                out << names[c] << " shows " << describeLines(actual.columns[c]) << ", expected "
                    << describeLines(expected.columns[c]);
                break;
            }
        }
    }
    return out.str();
}

WindowModel::WindowModel(Platform platform) : m_platform(std::move(platform))
{
    setText(m_eins, fixture::FactorOne);
    setText(m_zwei, fixture::FactorTwo);
    // The window opens with the focus in the first field and its text selected, as if entered
    // by Tab.
    m_eins.select();
}

void WindowModel::setText(Field &field, const std::string &text) const
{
    field.text = text;
    field.selectionStart = field.selectionEnd = m_platform.caretAtEndOfSetText ? text.size() : 0;
}

WindowModel::Field *WindowModel::field(Control control)
{
    if (control == Control::Faktor_eins)
        return &m_eins;
    if (control == Control::Faktor_zwei)
        return &m_zwei;
    return nullptr;
}

bool WindowModel::isColumn(Control control) const
{
    return control == Control::RE || control == Control::RE2 || control == Control::RE3;
}

WindowModel::Column &WindowModel::column(Control control)
{
    return m_columns[static_cast<std::size_t>(control) - static_cast<std::size_t>(Control::RE)];
}

void WindowModel::commitPending()
{
    if (Field *f = focusedField(); f && !m_pending.empty())
        f->replaceSelection(m_pending);
    m_pending.clear();
}

bool WindowModel::moveFocus(Control target, bool selectOnEntry)
{
    if (target == m_focus)
        return true;
    // Whatever the input method holds pending belongs to the field being left, and the check
    // sees it.
    commitPending();
    if (Field *leaving = focusedField()) {
        ++(leaving == &m_eins ? m_exitsEins : m_exitsZwei);
        if (!calc::CheckFactorText(leaving->text)) {
            // The refusal: the box, over the refused text; then the field emptied and the focus
            // kept; the move is abandoned.
            m_boxes.push_back(box(fixture::Refusal, "none"));
            setText(*leaving, "");
            return false;
        }
        if (!m_platform.keepsSelectionWhenLeft)
            leaving->selectionStart = leaving->selectionEnd;
    }
    m_focus = target;
    if (Field *entered = focusedField(); entered && selectOnEntry)
        entered->select();
    return true;
}

void WindowModel::typeText(const std::string &text)
{
    if (Field *f = focusedField()) {
        f->replaceSelection(text);
    } else if (m_focus == Control::RE2 || m_focus == Control::RE3) {
        // The editable columns take typed text at the caret: at the end of the text, where a
        // press leaves it, on a new line after the last line break; or at the end of the first
        // line, where a click puts it. RE is read-only.
        Column &c = column(m_focus);
        if (c.caretLine == Column::AtEnd && (c.endsWithLineBreak || c.lines.empty())) {
            c.lines.push_back({"", ""});
            c.endsWithLineBreak = false;
        }
        Line &line = c.caretLine == Column::AtEnd ? c.lines.back() : c.lines[c.caretLine];
        // Typed text takes the colour of the text before it, on an empty line the colour set
        // last; spaces show none. The rules give the columns' colours only for what "berechnen"
        // writes; this is how both platforms' rich edits colour typing, taken as the project's
        // rule so that a change of it shows.
        if (line.text.find_first_not_of(' ') == std::string::npos)
            line.colour = c.caretColour;
        line.text += text;
        if (line.text.find_first_not_of(' ') == std::string::npos)
            line.colour.clear();
    }
}

void WindowModel::enter()
{
    if (m_focus == Control::Button1) {
        press();
        return;
    }
    // A field takes no line break and does nothing; RE is read-only.
    if (m_focus != Control::RE2 && m_focus != Control::RE3)
        return;
    // An editable column breaks the line at the caret; the caret goes to the new, empty line.
    // Typed there, text takes the colour of the text before the break.
    Column &c = column(m_focus);
    if (c.caretLine == Column::AtEnd) {
        if (c.endsWithLineBreak || c.lines.empty())
            c.lines.push_back({"", ""});
        else if (!c.lines.back().colour.empty())
            c.caretColour = c.lines.back().colour;
        c.endsWithLineBreak = true;
        return;
    }
    if (!c.lines[c.caretLine].colour.empty())
        c.caretColour = c.lines[c.caretLine].colour;
    c.lines.insert(c.lines.begin() + static_cast<std::ptrdiff_t>(c.caretLine) + 1, Line{"", ""});
    ++c.caretLine;
}

std::size_t WindowModel::lastWordStart(const std::string &text) const
{
    // The last word with the spaces after it.
    const auto inWord = [this](char c) {
        if (!m_platform.punctuationEndsWords)
            return c != ' ';
        return std::isalnum(static_cast<unsigned char>(c)) != 0;
    };
    std::size_t start = text.size();
    while (start > 0 && text[start - 1] == ' ')
        --start;
    while (start > 0 && inWord(text[start - 1]))
        --start;
    return start;
}

void WindowModel::press()
{
    m_pressed = true;
    m_columns.fill(Column{});
    for (const Field *f : {&m_eins, &m_zwei}) {
        if (!calc::ParseIntText(f->text)) {
            m_boxes.push_back(box(fixture::NotAnIntegerMessage(f->text), "error"));
            return;
        }
    }
    const auto rows =
        calc::BuildHalvingTable(*calc::ParseIntText(m_eins.text), *calc::ParseIntText(m_zwei.text));
    if (rows.empty())
        return;
    for (const calc::THalvingRow &row : rows) {
        const std::string colour = row.Counts ? Black : Red;
        m_columns[0].lines.push_back({std::to_string(row.Halved), colour});
        m_columns[1].lines.push_back({std::to_string(row.Doubled), colour});
        // The sum column's empty line of a red row has no colour of its own.
        m_columns[2].lines.push_back(
            {row.Counts ? std::to_string(row.Sum) : "", row.Counts ? Black : ""});
        m_columns[0].caretColour = colour;
        m_columns[1].caretColour = colour;
        if (row.Counts)
            m_columns[2].caretColour = Black;
    }
    m_columns[2].lines.push_back({"====", Black});
    m_columns[2].caretColour = Black;
    for (Column &c : m_columns)
        c.endsWithLineBreak = true;
}

Box WindowModel::box(const std::string &text, const std::string &icon) const
{
    return {text, m_platform.title, icon, "OK", m_eins.text, m_zwei.text};
}

void WindowModel::click(Control target)
{
    if (target != m_focus && !moveFocus(target, false))
        return;
    // The click places the caret where the pointer is: at the end of a field's text, at the
    // end of a column's first line.
    commitPending();
    if (Field *f = focusedField())
        f->caretToEnd();
    else if (isColumn(target)) {
        // The end of a first line that is the whole text is the end of the text.
        Column &c = column(target);
        const bool wholeText = c.lines.empty() || (c.lines.size() == 1 && !c.endsWithLineBreak);
        c.caretLine = wholeText ? Column::AtEnd : 0;
    }
}

Observation WindowModel::apply(Action action)
{
    m_boxes.clear();
    m_menus.clear();
    m_pressed = false;
    m_exitsEins = m_exitsZwei = 0;

    switch (action) {
    case Action::Tab:
        moveFocus(neighbour(m_focus, 1), true);
        break;
    case Action::ShiftTab:
        moveFocus(neighbour(m_focus, -1), true);
        break;
    case Action::ClickFaktorEins:
        click(Control::Faktor_eins);
        break;
    case Action::ClickFaktorZwei:
        click(Control::Faktor_zwei);
        break;
    case Action::ClickButton1:
    case Action::AssistivePressButton1:
        // A click moves the focus to the button first, through the exit check of the field it
        // leaves; a refused press clicks nothing. Whether it counts is the button's to decide;
        // counting it would read the field just emptied and add a conversion error box to the
        // refusal, so the project's choice is that it goes nowhere. An assistive press acts as a
        // click does (the project's choice too: a screen reader's press that skipped the exit
        // check would compute with a factor the window had refused).
        if (moveFocus(Control::Button1, false))
            press();
        break;
    case Action::ClickLabel1:
        // The label takes no focus: nothing moves, nothing is checked.
        break;
    case Action::ClickRE:
        click(Control::RE);
        break;
    case Action::ClickRE2:
    case Action::TouchTapRE2:
        click(Control::RE2);
        break;
    case Action::ClickRE3:
        click(Control::RE3);
        break;
    case Action::DoubleClickFaktorZwei:
        // The first press enters the field; the double click selects the word under the
        // pointer, which stands at the end of the text.
        if (m_focus == Control::Faktor_zwei)
            commitPending();
        if (moveFocus(Control::Faktor_zwei, false))
            m_zwei.select(lastWordStart(m_zwei.text));
        break;
    case Action::RightClickFaktorZwei:
        // A right press enters the field as a left press would, and opens its menu there; it
        // leaves the caret and the selection where they were. That every button's press counts
        // as a click into the control is the project's choice: the field's menu edits the field,
        // so it may open only once the field was entered the proper way.
        if (m_focus == Control::Faktor_zwei)
            commitPending();
        if (moveFocus(Control::Faktor_zwei, false))
            m_menus.push_back(nameOf(Control::Faktor_zwei));
        break;
    case Action::AssistiveFocusFaktorZwei:
        if (m_focus == Control::Faktor_zwei)
            commitPending();
        // Entering by a program's request selects the text, as entering by Tab does. An
        // assistive technology's focus request is a program's request here: the project's
        // choice, which mended a fault where typing after it went in before the old text.
        moveFocus(Control::Faktor_zwei, true);
        break;
    case Action::DropAbcOnFaktorZwei:
        // The fields take no drops; the focus stays where it is. The project's choice: a drop
        // would change a field that does not hold the focus, past its exit check.
        if (m_focus == Control::Faktor_zwei)
            commitPending();
        break;
    case Action::Type7:
    case Action::TypeAbc:
    case Action::Type1000:
    case Action::Type1001:
    case Action::Type2:
    case Action::TypeMinus5:
    case Action::TypeHex3E8:
        commitPending();
        typeText(typedText(action));
        break;
    case Action::Enter:
        commitPending();
        enter();
        break;
    case Action::PendingLetter:
        // Only a field takes a composition here; it replaces a selection, as typing does. What
        // is still pending when the focus moves is committed to the field first and checked
        // with it: the mending of a fault where the letter followed the focus into the next
        // field, past the check of the one it was typed into.
        commitPending();
        if (Field *f = focusedField()) {
            f->replaceSelection("");
            m_pending = std::string(PendingText);
        }
        break;
    case Action::EmptyField:
        commitPending();
        if (Field *f = focusedField()) {
            f->select();
            f->replaceSelection("");
        } else if (m_focus == Control::RE2 || m_focus == Control::RE3) {
            Column &c = column(m_focus);
            c.lines.clear();
            c.endsWithLineBreak = false;
            c.caretLine = Column::AtEnd;
        }
        break;
    case Action::Space:
        commitPending();
        if (m_focus == Control::Button1)
            press();
        else
            typeText(" ");
        break;
    }
    return observe();
}

Observation WindowModel::observe() const
{
    Observation o;
    o.focus = nameOf(m_focus);
    o.faktorEins = m_eins.text;
    o.faktorZwei = m_zwei.text;
    for (std::size_t c = 0; c < 3; ++c)
        o.columns[c] = m_columns[c].lines;
    o.boxes = m_boxes;
    o.menus = m_menus;
    o.pressed = m_pressed;
    o.exitsEins = m_exitsEins;
    o.exitsZwei = m_exitsZwei;
    return o;
}

} // namespace model
