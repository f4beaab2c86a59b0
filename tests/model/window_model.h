// An independent model of the window's rules: its state and how each user action changes it.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace model {

// The controls that can hold the keyboard focus; the label never does.
enum class Control { Faktor_eins, Faktor_zwei, Button1, RE, RE2, RE3 };

// What the user can do; every box or menu an action opens is closed within that action: a box
// with Esc when a key opened it, with Enter otherwise; a menu with Esc.
enum class Action {
    Tab,
    ShiftTab,
    ClickFaktorEins,
    ClickFaktorZwei,
    ClickButton1,
    ClickLabel1,
    ClickRE,
    ClickRE2,
    ClickRE3,
    DoubleClickFaktorZwei,
    RightClickFaktorZwei,
    TouchTapRE2,
    AssistiveFocusFaktorZwei,
    DropAbcOnFaktorZwei,
    Type7,
    TypeAbc,
    PendingLetter,
    EmptyField,
    Space,
    AssistivePressButton1,
    Enter,
    // Factors that each lead somewhere of their own: the greatest, one beyond it, an even first
    // factor, an empty table with a negative one, and the greatest written in hexadecimal.
    Type1000,
    Type1001,
    Type2,
    TypeMinus5,
    TypeHex3E8,
};
inline constexpr int ActionCount = static_cast<int>(Action::TypeHex3E8) + 1;

// How a person would replay the action, e.g. "Tab" or "a left click on RE2".
std::string describe(Action action);
std::string nameOf(Control control);

// One line of a column and the colour it is drawn in: "black", "red", "mixed", or "" for a
// line of nothing but spaces.
struct Line
{
    std::string text;
    std::string colour;
    bool operator==(const Line &) const = default;
};

// A message box as it stood while it was open.
struct Box
{
    std::string text;
    std::string caption;
    std::string icon;    // "none" or "error"
    std::string buttons; // their texts, "OK" for one OK button
    // What the fields held while the box was open.
    std::string faktorEins;
    std::string faktorZwei;
    bool operator==(const Box &) const = default;
};

// What can be seen of the window after an action, and what the action opened and ran.
struct Observation
{
    std::string focus; // the control's name
    std::string faktorEins;
    std::string faktorZwei;
    std::array<std::vector<Line>, 3> columns; // RE, RE2, RE3
    std::vector<Box> boxes;                   // the boxes opened, in order
    std::vector<std::string> menus;           // the controls whose context menu opened
    bool pressed = false;                     // whether "berechnen" ran
    int exitsEins = 0;                        // how often Faktor_einsExit ran
    int exitsZwei = 0;                        // how often Faktor_zweiExit ran
    bool operator==(const Observation &) const = default;
};

// The first difference between what the model expects and what the window shows, in words;
// empty when they agree.
std::string firstDifference(const Observation &expected, const Observation &actual);

// Editing details that the rules leave to each platform's own fields.
struct Platform
{
    // Whether a field keeps its selection when the focus leaves it (Windows), or keeps only
    // its caret (Qt).
    bool keepsSelectionWhenLeft = false;
    // Whether text the program puts into a field leaves the caret at its end (Qt), or at its
    // start (Windows).
    bool caretAtEndOfSetText = true;
    // Whether a word that a double click selects is a run of letters and digits (Qt), or of
    // anything but spaces.
    bool punctuationEndsWords = true;
    // The boxes' caption: the application's title, which the test program's file name gives.
    std::string title;
};

// What a typing action types; empty for every other action.
std::string typedText(Action action);

// Whether a key, rather than the pointer or an assistive technology, plays the action; a box
// it opens is closed with Esc.
bool playedByKey(Action action);

class WindowModel
{
public:
    explicit WindowModel(Platform platform = {});

    // Plays one action and returns what the window must show afterwards.
    Observation apply(Action action);
    Observation observe() const;

private:
    struct Field
    {
        std::string text;
        // The selection; the caret stands at its end. Equal ends: nothing is selected.
        std::size_t selectionStart = 0;
        std::size_t selectionEnd = 0;
        void select(std::size_t from = 0)
        {
            selectionStart = from;
            selectionEnd = text.size();
        }
        void caretToEnd() { selectionStart = selectionEnd = text.size(); }
        // Typing replaces the selection and leaves the caret after what it typed.
        void replaceSelection(const std::string &typed)
        {
            text.replace(selectionStart, selectionEnd - selectionStart, typed);
            selectionStart = selectionEnd = selectionStart + typed.size();
        }
    };
    struct Column
    {
        std::vector<Line> lines;
        // The colour that text typed at the end takes: the colour set last, and black before
        // any was set (the columns are black on white whatever the desktop's colours).
        std::string caretColour = "black";
        // Whether the text ends with a line break, after which the caret may stand.
        bool endsWithLineBreak = false;
        // Where the caret stands: at the end of the line of that index, or at the end of the
        // text.
        static constexpr std::size_t AtEnd = static_cast<std::size_t>(-1);
        std::size_t caretLine = AtEnd;
    };

    void setText(Field &field, const std::string &text) const;
    Field *field(Control control);
    Field *focusedField() { return field(m_focus); }
    bool isColumn(Control control) const;
    Column &column(Control control);

    // Tries to move the focus to target; runs the exit check of a field it leaves. Returns
    // whether the focus arrived (or was there already).
    bool moveFocus(Control target, bool selectOnEntry);
    void commitPending();
    void typeText(const std::string &text);
    void typeFactor(const std::string &text);
    void enter();
    void press();
    Box box(const std::string &text, const std::string &icon) const;
    // Where the word that a double click at the end of the text selects begins.
    std::size_t lastWordStart(const std::string &text) const;
    void click(Control target);

    Platform m_platform;
    Control m_focus = Control::Faktor_eins;
    Field m_eins;
    Field m_zwei;
    std::array<Column, 3> m_columns;
    std::string m_pending; // a letter an input method holds pending in the focused field

    // What the current action opened.
    std::vector<Box> m_boxes;
    std::vector<std::string> m_menus;
    bool m_pressed = false;
    int m_exitsEins = 0;
    int m_exitsZwei = 0;
};

} // namespace model
