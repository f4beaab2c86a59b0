// The contract's pieces themselves: each accepts a class that has all it names and refuses one
// that lacks any member of it, so that a piece which stopped asking for a member (and would let
// a platform lose it unnoticed) breaks this build.
#include "vcl/core/contract.h"

#include <initializer_list>
#include <type_traits>

using namespace vcl;

namespace {

// What a fake leaves out, one bit a member.
enum Drop : unsigned long long {
    // The value zero has no bit set, so a fake made with it keeps every member.
    Nothing = 0,
    NoObject = 1u << 0,
    NoText = 1u << 1,
    NoSetText = 1u << 2,
    NoSetFocus = 1u << 3,
    NoEvent = 1u << 4,
    WrongEvent = 1u << 5,
    NoClear = 1u << 6,
    NoSetSelColor = 1u << 7,
    NoAddLine = 1u << 8,
    NoAnnounce = 1u << 9,
    NoParentMade = 1u << 10,
    NoPlainMade = 1u << 11,
    NoDesktopId = 1u << 12,
    NoInitialize = 1u << 13,
    NoCreateForm = 1u << 14,
    NoRun = 1u << 15,
    // Unlike its neighbours this takes nothing away: Run() stays callable, but returns void
    // instead of int.
    RunGivesNothing = 1u << 16,
    NoMainForm = 1u << 17,
    NoArguments = 1u << 18,
    // Text() stays callable too, but returns a pointer instead of a String.
    TextIsNoString = 1u << 19,
    NoName = 1u << 20,
    NoFont = 1u << 21,
    NoBounds = 1u << 22,
    NoHint = 1u << 23,
    NoAccessibleName = 1u << 24,
    NoReadOnly = 1u << 25,
    NoClientSize = 1u << 26,
    NoDesignedPosition = 1u << 27,
    NoFormFont = 1u << 28,
    NoCaption = 1u << 29,
    NoTabOrder = 1u << 30,
    // The last bit that 1u can reach where unsigned int has 32 bits; a further member needs 1ull,
    // which the enum's underlying type has room for.
    NoFormName = 1u << 31,
};

// Takes the dropped bits as a plain number, because joining two Drop values with | gives an
// unsigned long long that does not convert back to Drop by itself. It is constexpr so that
// template arguments and requires clauses can use it.
constexpr bool has(unsigned long long dropped, Drop member)
{
    // With NoText | NoSetText, which is 2 | 4 = 6, asking for NoText gives 6 & 2 = 2, so false;
    // asking for NoClear gives 6 & 64 = 0, so true.
    return (dropped & member) == 0;
}

// The number only makes distinct types. A class may not name the same direct base twice, so a fake
// that lacks both TObject and its event needs Empty<0> beside Empty<1>.
template <int> struct Empty
{};
template <unsigned long long D>
using Object = std::conditional_t<has(D, NoObject), TObject, Empty<0>>;
// A member of the right type (Right), of the wrong one (Wrong), or none, as D asks.
template <unsigned long long D, class Right, class Wrong>
using Member = std::conditional_t<has(D, NoEvent),
                                  std::conditional_t<has(D, WrongEvent), Right, Wrong>, Empty<1>>;
// Events sit in small base structs because a data member cannot carry a requires clause;
// exchanging the base is what removes it.
struct ExitEvent
{
    TNotifyEvent OnExit;
};
struct WrongExitEvent
{
    int OnExit = 0;
};
struct ClickEvent
{
    TNotifyEvent OnClick;
};
struct WrongClickEvent
{
    int OnClick = 0;
};
struct Remarks
{
    TLineRemark LineRemark;
};
struct WrongRemarks
{
    int LineRemark = 0;
};
// The three kinds of fake share the NoEvent bit, as each carries a single event: it takes OnExit
// from Edit, OnClick from Button and LineRemark from Column.
template <unsigned long long D> using ExitPart = Member<D, ExitEvent, WrongExitEvent>;
template <unsigned long long D> using ClickPart = Member<D, ClickEvent, WrongClickEvent>;
template <unsigned long long D> using RemarkPart = Member<D, Remarks, WrongRemarks>;

// What the form compiler sets on every control.
template <unsigned long long D> struct Designed
{
    // A member whose requires clause is false drops out of overload resolution, yet the class
    // still compiles. A concept that calls it then turns false instead of stopping the build.
    void SetName(const String &) requires(has(D, NoName)) {}
    void SetFont(const String &, int) requires(has(D, NoFont)) {}
    void SetBounds(int, int, int, int) requires(has(D, NoBounds)) {}
    void SetHint(const String &) requires(has(D, NoHint)) {}
    void SetAccessibleName(const String &) requires(has(D, NoAccessibleName)) {}
};

template <unsigned long long D> struct Edit : Object<D>, ExitPart<D>
{
    String Text() const requires(has(D, NoText) && has(D, TextIsNoString)) { return {}; }
    // The two Text() differ only in return type and constraint, and at most one is usable: Nothing
    // leaves the String one, TextIsNoString this one, and NoText alone neither.
    const void *Text() const requires(!has(D, TextIsNoString)) { return nullptr; }
    void SetText(const String &) requires(has(D, NoSetText)) {}
    void SetFocus() requires(has(D, NoSetFocus)) {}
};

template <unsigned long long D> struct Button : Object<D>, ClickPart<D>
{};

template <unsigned long long D> struct Column : Object<D>, RemarkPart<D>
{
    void Clear() requires(has(D, NoClear)) {}
    void SetSelColor(TColor) requires(has(D, NoSetSelColor)) {}
    void AddLine(const String &) requires(has(D, NoAddLine)) {}
    void SetReadOnly(bool) requires(has(D, NoReadOnly)) {}
};

// Used only through pointers, as the parent a form is made with and as an entry of the tab order,
// so it needs no members.
struct Parent
{};

template <unsigned long long D> struct Form : Object<D>
{
    // Declaring constructors here stops the compiler from supplying a default one, so NoPlainMade
    // really leaves the form without it.
    Form() requires(has(D, NoPlainMade)) = default;
    explicit Form(Parent *) requires(has(D, NoParentMade)) {}
    void Announce(const String &) requires(has(D, NoAnnounce)) {}
    void SetName(const String &) requires(has(D, NoFormName)) {}
    void SetClientSize(int, int) requires(has(D, NoClientSize)) {}
    void SetDesignedPosition(int, int) requires(has(D, NoDesignedPosition)) {}
    void SetFormFont(const String &, int) requires(has(D, NoFormFont)) {}
    void SetCaption(const String &) requires(has(D, NoCaption)) {}
    void SetTabOrder(std::initializer_list<Parent *>) requires(has(D, NoTabOrder)) {}
};

template <unsigned long long D> struct Application
{
    Application(int &, char **) requires(has(D, NoArguments)) {}
    // Takes over when the constructor from main's arguments is dropped, so that such a fake can
    // still be made, only not from arguments.
    Application() requires(!has(D, NoArguments)) = default;
    void SetDesktopId(const String &) requires(has(D, NoDesktopId)) {}
    void Initialize() requires(has(D, NoInitialize)) {}
    // Takes the pointer by reference, so the caller's own variable is what the call receives. The
    // type is the complete form, whatever D drops from the application.
    void CreateForm(Form<Nothing> *&) requires(has(D, NoCreateForm)) {}
    int Run() requires(has(D, NoRun) && has(D, RunGivesNothing)) { return 0; }
    // Chosen by the same scheme as Text(): RunGivesNothing leaves this one, NoRun alone leaves no
    // Run() at all.
    void Run() requires(!has(D, RunGivesNothing)) {}
    Form<Nothing> *MainForm() requires(has(D, NoMainForm)) { return nullptr; }
};

// The complete fakes pass, so that each refusal below is that of the member left out.
static_assert(SendsEvents<Edit<Nothing>> && HasText<Edit<Nothing>> && TakesFocus<Edit<Nothing>> &&
              HasExitEvent<Edit<Nothing>>);
static_assert(SendsEvents<Button<Nothing>> && HasClickEvent<Button<Nothing>>);
static_assert(HasColouredLines<Column<Nothing>> && HasLineRemarks<Column<Nothing>>);
static_assert(IsForm<Form<Nothing>, Parent> && Announces<Form<Nothing>>);
static_assert(RunsForms<Application<Nothing>, Form<Nothing>>);
static_assert(IsDesigned<Designed<Nothing>> && HasDesignedText<Edit<Nothing>> &&
              HasReadOnly<Column<Nothing>> && IsDesignedForm<Form<Nothing>, Parent>);

// From here on each fake is spoilt while the rest of it stays whole. If a concept stops asking for
// the member, its assertion fails and the build breaks there.
static_assert(!SendsEvents<Edit<NoObject>>, "a control that is no TObject names no sender");
static_assert(!HasText<Edit<NoText>>, "a field's text must be read");
static_assert(!HasText<Edit<TextIsNoString>>, "a field's text must be a String");
static_assert(!HasText<Edit<NoSetText>>, "a field's text must be replaced");
static_assert(!TakesFocus<Edit<NoSetFocus>>);
static_assert(!HasExitEvent<Edit<NoEvent>>);
static_assert(!HasExitEvent<Edit<NoEvent | WrongEvent>>, "OnExit must be a TNotifyEvent");

static_assert(!SendsEvents<Button<NoObject>>);
static_assert(!HasClickEvent<Button<NoEvent>>);
static_assert(!HasClickEvent<Button<NoEvent | WrongEvent>>, "OnClick must be a TNotifyEvent");

static_assert(!HasColouredLines<Column<NoClear>>);
static_assert(!HasColouredLines<Column<NoSetSelColor>>);
static_assert(!HasColouredLines<Column<NoAddLine>>);
static_assert(!HasLineRemarks<Column<NoEvent>>);
static_assert(!HasLineRemarks<Column<NoEvent | WrongEvent>>, "LineRemark must be a TLineRemark");

static_assert(!IsForm<Form<NoObject>, Parent>);
static_assert(!IsForm<Form<NoParentMade>, Parent>, "a form is made with its parent");
static_assert(!IsForm<Form<NoPlainMade>, Parent>, "a main form is made without one");
static_assert(!Announces<Form<NoAnnounce>>);

// The form passed along is the complete one, so a refusal here can only come from the application.
static_assert(!RunsForms<Application<NoArguments>, Form<Nothing>>, "made from main's arguments");
static_assert(!RunsForms<Application<NoDesktopId>, Form<Nothing>>);
static_assert(!RunsForms<Application<NoInitialize>, Form<Nothing>>);
static_assert(!RunsForms<Application<NoCreateForm>, Form<Nothing>>);
static_assert(!RunsForms<Application<NoRun>, Form<Nothing>>);
static_assert(!RunsForms<Application<RunGivesNothing>, Form<Nothing>>, "Run() gives the exit code");
static_assert(!RunsForms<Application<NoMainForm>, Form<Nothing>>);

// Everything the form compiler writes.
static_assert(!IsDesigned<Designed<NoName>>);
static_assert(!IsDesigned<Designed<NoFont>>);
static_assert(!IsDesigned<Designed<NoBounds>>);
static_assert(!IsDesigned<Designed<NoHint>>);
static_assert(!IsDesigned<Designed<NoAccessibleName>>);
// SetText is asked for by two concepts, HasText and HasDesignedText, so its absence is checked
// against each.
static_assert(!HasDesignedText<Edit<NoSetText>>);
static_assert(!HasReadOnly<Column<NoReadOnly>>);
// The form's name and font have bits of their own, since Form declares SetName and SetFormFont
// itself and NoName and NoFont act only on Designed.
static_assert(!IsDesignedForm<Form<NoFormName>, Parent>);
static_assert(!IsDesignedForm<Form<NoClientSize>, Parent>);
static_assert(!IsDesignedForm<Form<NoDesignedPosition>, Parent>);
static_assert(!IsDesignedForm<Form<NoFormFont>, Parent>);
static_assert(!IsDesignedForm<Form<NoCaption>, Parent>);
static_assert(!IsDesignedForm<Form<NoTabOrder>, Parent>);

} // namespace
