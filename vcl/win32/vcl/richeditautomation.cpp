// What UI Automation reads of a text column: its lines, each with what it means.
#include "vcl/richeditautomation.h"

#include "vcl/automation.h"
#include "vcl/core/spokentext.h"
#include "vcl/richedit.h"

#include <richedit.h>

#include <algorithm>
#include <cwctype>
#include <vector>

namespace vcl {

namespace {

// Asked of a range to learn that it is one of ours, and which.
constexpr GUID OwnRange = {
    0x63aaf417, 0x22e9, 0x46fd, {0xb1, 0xd0, 0x14, 0x98, 0x34, 0xa2, 0x45, 0xf6}};

// The start of most answers: somewhere to put the answer, emptied, and the column still there.
template <class Answer> HRESULT prepare(Answer **Result, const TRichEdit *Column)
{
    // Checks Result before writing through it, and empties it before looking at Column, so a
    // caller that gets the failure also finds a null answer. S_OK means only that the question may
    // go on: the caller still fills Result, or leaves it null for "nothing found".
    if (!Result)
        return E_POINTER;
    *Result = nullptr;
    return Column ? S_OK : uia::ElementNotAvailable;
}

// The column's text as told, and where its lines stand, at the moment of a question.
struct TSpoken
{
    // One snapshot for one question: the whole text is built again each time, so nothing here goes
    // stale, but offsets kept from an earlier question may no longer fit and must be clamped to
    // Length().
    explicit TSpoken(const TRichEdit &column) : Text(column.Spoken(&Lines)) {}
    int Length() const { return static_cast<int>(Text.size()); }

    // Lines must stay declared before Text. Members are built in this order, and building Text
    // passes &Lines to Spoken(), which fills it; the other way round it would write to an object
    // not yet constructed.
    TSpokenLines Lines;
    String Text;
};

// The unit of the spoken text that a unit of UI Automation's stands for: a line has one colour,
// so its format is the line's, and the column has no pages.
TTextUnit unitOf(uia::TextUnit Unit)
{
    // Pages and the document share the default, so a page here spans the whole text. Callers treat
    // Document apart, setting its end to the text's length themselves.
    switch (Unit) {
    case uia::TextUnit_Character:
        return TTextUnit::Character;
    case uia::TextUnit_Word:
        return TTextUnit::Word;
    case uia::TextUnit_Format:
    case uia::TextUnit_Line:
    case uia::TextUnit_Paragraph:
        return TTextUnit::Line;
    default:
        return TTextUnit::Document;
    }
}

// Moves Offset by up to Count units (back for a negative count); returns how many it moved.
int moveBy(const String &Text, int &Offset, TTextUnit Unit, int Count)
{
    // The loop counts towards Count in its own sign, so a zero Count moves nothing. It also ends
    // when NextUnitStart gives back the same offset, which means there is no further unit: asked
    // for -3 with two steps possible, it returns -2 and leaves Offset where the second step ended.
    const int direction = Count < 0 ? -1 : 1;
    int moved = 0;
    while (moved != Count) {
        const int next = NextUnitStart(Text, Offset, Unit, direction);
        if (next == Offset)
            break;
        Offset = next;
        moved += direction;
    }
    return moved;
}

// Two offsets into the spoken text, m_start up to but not including m_end; equal ends make an
// empty range, a mere place. Most questions take a fresh TSpoken, clamp the offsets to it and then
// work. Anything asked of the window itself goes through spoken.Lines.Shown(), because the
// window's character positions leave the remarks out.
class TColumnRange final : public uia::ITextRangeProvider
{
public:
    TColumnRange(TRichEditAutomation *Owner, int Start, int End)
        : m_owner(Owner), m_start(Start), m_end(End)
    {
        // The counted owner outlives the range, so m_owner can be used without a check. The column
        // may go earlier; then m_owner->Column() is null, which is what the methods test.
        m_owner->AddRef();
    }
    TColumnRange(const TColumnRange &) = delete;
    TColumnRange &operator=(const TColumnRange &) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID Interface, void **Result) override
    {
        if (!Result)
            return E_POINTER;
        *Result = nullptr;
        // own() casts the pointer straight back to TColumnRange, so this must hand out this itself
        // and not a base pointer. As no reference is added, the caller must not release it.
        if (IsEqualGUID(Interface, OwnRange)) {
            *Result = this; // not counted: asked only by the layer itself
            return S_OK;
        }
        if (!IsEqualGUID(Interface, __uuidof(IUnknown)) &&
            !IsEqualGUID(Interface, uia::IID_ITextRangeProvider))
            return E_NOINTERFACE;
        *Result = static_cast<uia::ITextRangeProvider *>(this);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override
    {
        return static_cast<ULONG>(InterlockedIncrement(&m_references));
    }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // The count is kept in a local because m_references is gone once the object has deleted
        // itself.
        const LONG left = InterlockedDecrement(&m_references);
        if (left == 0)
            delete this;
        return static_cast<ULONG>(left);
    }

    HRESULT STDMETHODCALLTYPE Clone(uia::ITextRangeProvider **Result) override
    {
        // The copy starts with a count of one, which passes to the caller, and takes its own
        // reference to the owner in its constructor. Moving either range later leaves the other
        // alone.
        if (!Result)
            return E_POINTER;
        *Result = new TColumnRange(m_owner, m_start, m_end);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Compare(uia::ITextRangeProvider *Range, BOOL *Result) override
    {
        if (!Result)
            return E_POINTER;
        // A null range, a foreign one or one of another column is not an error here: it compares
        // as unequal. CompareEndpoints and MoveEndpointByRange refuse the same ranges with
        // E_INVALIDARG, having no offset to work with.
        const TColumnRange *other = own(Range);
        *Result = other && other->m_owner == m_owner && other->m_start == m_start &&
                  other->m_end == m_end;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE CompareEndpoints(uia::TextPatternRangeEndpoint Endpoint,
                                               uia::ITextRangeProvider *Target,
                                               uia::TextPatternRangeEndpoint TargetEndpoint,
                                               int *Result) override
    {
        const TColumnRange *other = own(Target);
        // The sign tells the order: an endpoint at 12 against a target at 9 gives 3, the reverse
        // gives -3, and the same place gives 0. Offsets of different columns count in different
        // texts, so they are never subtracted.
        if (!Result || !other || other->m_owner != m_owner)
            return E_INVALIDARG;
        *Result = endpoint(Endpoint) - other->endpoint(TargetEndpoint);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ExpandToEnclosingUnit(uia::TextUnit Unit) override
    {
        if (!m_owner->Column())
            return uia::ElementNotAvailable;
        const TSpoken spoken(*m_owner->Column());
        const TTextUnit unit = unitOf(Unit);
        // The whole text needs no search for a boundary. For the smaller units the start is moved
        // back first, and the end is then found from the new start, so the old end plays no part
        // in the result.
        if (unit == TTextUnit::Document) {
            m_start = 0;
            m_end = spoken.Length();
            return S_OK;
        }
        m_start = UnitStart(spoken.Text, m_start, unit);
        m_end = NextUnitStart(spoken.Text, m_start, unit, 1);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE FindAttribute(TEXTATTRIBUTEID, VARIANT, BOOL,
                                            uia::ITextRangeProvider **Result) override
    {
        // No search by attribute: a screen reader then walks the lines itself.
        return prepare(Result, m_owner->Column());
    }
    HRESULT STDMETHODCALLTYPE FindText(BSTR Text, BOOL Backward, BOOL IgnoreCase,
                                       uia::ITextRangeProvider **Result) override
    {
        // Both a missing Result and a missing Text are refused before the answer is emptied. From
        // here on, S_OK with a null Result means that nothing was found.
        if (!Result || !Text)
            return E_INVALIDARG;
        *Result = nullptr;
        if (!m_owner->Column())
            return uia::ElementNotAvailable;
        const TSpoken spoken(*m_owner->Column());
        clamp(spoken);
        // Only the range's own part is searched, so a match that runs past either end does not
        // count. The clamp before it keeps both substr arguments within the text.
        String within = spoken.Text.substr(static_cast<std::size_t>(m_start),
                                           static_cast<std::size_t>(m_end - m_start));
        String sought = Text;
        if (sought.empty())
            return S_OK;
        if (IgnoreCase) {
            // Lowering character by character keeps the length of both texts, so a position found
            // in the lowered copy is also right in the spoken text.
            const auto lower = [](String &text) {
                for (wchar_t &c : text)
                    c = static_cast<wchar_t>(std::towlower(c));
            };
            lower(within);
            lower(sought);
        }
        // Backward takes the last match in the range, forward the first. The position counts from
        // the range's start: a match at 4 in a range starting at 10 becomes a range starting at
        // 14.
        const std::size_t at = Backward ? within.rfind(sought) : within.find(sought);
        if (at == String::npos)
            return S_OK;
        const int start = m_start + static_cast<int>(at);
        *Result = new TColumnRange(m_owner, start, start + static_cast<int>(sought.size()));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetAttributeValue(TEXTATTRIBUTEID Attribute, VARIANT *Result) override
    {
        if (!Result)
            return E_POINTER;
        *Result = VARIANT{}; // VT_EMPTY
        const TRichEdit *column = m_owner->Column();
        const TAutomationCalls *calls = AutomationCalls();
        if (!column || !calls)
            return uia::ElementNotAvailable;
        if (Attribute == uia::IsReadOnlyAttributeId) {
            Result->vt = VT_BOOL;
            // A VARIANT's true is VARIANT_TRUE, which is -1 and not C++'s 1, so the bool is
            // translated and not assigned.
            Result->boolVal = column->ReadOnly() ? VARIANT_TRUE : VARIANT_FALSE;
            return S_OK;
        }
        if (Attribute == uia::ForegroundColorAttributeId) {
            // Each line's colour as shown, over the line and its remark.
            const TSpoken spoken(*column);
            clamp(spoken);
            // A line's number is the count of line breaks before the offset. It serves as the
            // column's line number too, which holds as long as a remark adds no line break of its
            // own to the spoken text.
            const auto lineOf = [&spoken](int offset) {
                return static_cast<int>(
                    std::count(spoken.Text.begin(), spoken.Text.begin() + offset, L'\n'));
            };
            const int first = lineOf(m_start);
            const int last = lineOf(std::max(m_start, m_end - 1));
            const COLORREF colour = column->ShownLineColour(first);
            // One differing line settles the answer: the range has no single colour, and UI
            // Automation's reserved "mixed" object is given in place of a number.
            for (int line = first + 1; line <= last; ++line)
                if (column->ShownLineColour(line) != colour) {
                    Result->vt = VT_UNKNOWN;
                    return calls->GetReservedMixedAttributeValue(&Result->punkVal);
                }
            Result->vt = VT_I4;
            Result->lVal = static_cast<LONG>(colour);
            return S_OK;
        }
        // Any other attribute gets the reserved "not supported" object, which a client can tell
        // from an attribute that has an empty value.
        Result->vt = VT_UNKNOWN;
        return calls->GetReservedNotSupportedValue(&Result->punkVal);
    }
    HRESULT STDMETHODCALLTYPE GetBoundingRectangles(SAFEARRAY **Result) override;
    HRESULT STDMETHODCALLTYPE GetEnclosingElement(IRawElementProviderSimple **Result) override
    {
        if (!Result)
            return E_POINTER;
        *Result = m_owner;
        // The pointer handed out is counted for the caller. The column is not asked for, so this
        // answers even after Disconnect().
        m_owner->AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetText(int MaxLength, BSTR *Result) override
    {
        if (const HRESULT ready = prepare(Result, m_owner->Column()); FAILED(ready))
            return ready;
        const TAutomationCalls *calls = AutomationCalls();
        const TSpoken spoken(*m_owner->Column());
        clamp(spoken);
        // A negative MaxLength sets no limit; otherwise the shorter length wins, so a range of 20
        // characters asked for 5 gives its first 5. The string is allocated by length, not up to a
        // terminator, and the caller frees it.
        int length = m_end - m_start;
        if (MaxLength >= 0)
            length = std::min(length, MaxLength);
        *Result =
            calls->SysAllocStringLen(spoken.Text.c_str() + m_start, static_cast<UINT>(length));
        return *Result ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT STDMETHODCALLTYPE Move(uia::TextUnit Unit, int Count, int *Moved) override
    {
        if (!Moved)
            return E_POINTER;
        *Moved = 0;
        if (!m_owner->Column())
            return uia::ElementNotAvailable;
        // Returning before the range is touched matters: further on, even a move that gets nowhere
        // would widen a range that is not empty to a whole unit.
        if (Count == 0)
            return S_OK;
        const TSpoken spoken(*m_owner->Column());
        clamp(spoken);
        const TTextUnit unit = unitOf(Unit);
        // An empty range moves as a place; any other goes to the start of the unit Count
        // units on and spans it.
        const bool place = m_start == m_end;
        // Going to the start of the unit first makes the count run from a unit boundary, wherever
        // in the unit the range began.
        if (!place)
            m_start = UnitStart(spoken.Text, m_start, unit);
        *Moved = moveBy(spoken.Text, m_start, unit, Count);
        m_end = place ? m_start : NextUnitStart(spoken.Text, m_start, unit, 1);
        if (!place && unit == TTextUnit::Document)
            m_end = spoken.Length();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE MoveEndpointByUnit(uia::TextPatternRangeEndpoint Endpoint,
                                                 uia::TextUnit Unit, int Count, int *Moved) override
    {
        if (!Moved)
            return E_POINTER;
        *Moved = 0;
        if (!m_owner->Column())
            return uia::ElementNotAvailable;
        const TSpoken spoken(*m_owner->Column());
        clamp(spoken);
        // A copy is moved, as moveBy changes its argument; setEndpoint then stores it and keeps
        // the two ends in order. Moved may fall short of Count at either end of the text.
        int at = endpoint(Endpoint);
        *Moved = moveBy(spoken.Text, at, unitOf(Unit), Count);
        setEndpoint(Endpoint, at);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE
    MoveEndpointByRange(uia::TextPatternRangeEndpoint Endpoint, uia::ITextRangeProvider *Target,
                        uia::TextPatternRangeEndpoint TargetEndpoint) override
    {
        const TColumnRange *other = own(Target);
        if (!other || other->m_owner != m_owner)
            return E_INVALIDARG;
        setEndpoint(Endpoint, other->endpoint(TargetEndpoint));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Select() override
    {
        TRichEdit *column = m_owner->Column();
        if (!column)
            return uia::ElementNotAvailable;
        const TSpoken spoken(*column);
        clamp(spoken);
        // The selection belongs to the window, so both ends are translated to shown positions. An
        // empty range gives equal ends, which puts the caret there with nothing selected.
        CHARRANGE range{spoken.Lines.Shown(m_start), spoken.Lines.Shown(m_end)};
        SendMessageW(column->Handle(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
        return S_OK;
    }
    // Matches get_SupportedTextSelection, which offers a single selection: there is nothing to add
    // a second one to.
    HRESULT STDMETHODCALLTYPE AddToSelection() override { return uia::InvalidOperation; }
    HRESULT STDMETHODCALLTYPE RemoveFromSelection() override { return uia::InvalidOperation; }
    HRESULT STDMETHODCALLTYPE ScrollIntoView(BOOL AlignToTop) override;
    HRESULT STDMETHODCALLTYPE GetChildren(SAFEARRAY **Result) override
    {
        if (!Result)
            return E_POINTER;
        // The text has no embedded elements, so the answer is an array of length zero and not a
        // null pointer; null is kept for the failure.
        const TAutomationCalls *calls = AutomationCalls();
        *Result = calls ? calls->SafeArrayCreateVector(VT_UNKNOWN, 0, 0) : nullptr;
        return *Result ? S_OK : E_OUTOFMEMORY;
    }

private:
    // Private, so that a range can live only on the heap and end only through Release().
    ~TColumnRange() { m_owner->Release(); }

    static const TColumnRange *own(uia::ITextRangeProvider *Range)
    {
        // Asking by OwnRange is how a range is told from another implementation of the interface:
        // one that does not know the identifier refuses, and the result is null. The answer is
        // borrowed, valid while the caller's Range is.
        void *self = nullptr;
        if (!Range || FAILED(Range->QueryInterface(OwnRange, &self)))
            return nullptr;
        return static_cast<const TColumnRange *>(self);
    }
    int endpoint(uia::TextPatternRangeEndpoint Endpoint) const
    {
        return Endpoint == uia::TextPatternRangeEndpoint_Start ? m_start : m_end;
    }
    // Moving one end past the other takes the other with it.
    void setEndpoint(uia::TextPatternRangeEndpoint Endpoint, int Offset)
    {
        // Keeps m_start <= m_end. With a range of 4 to 9, setting the start to 12 gives 12 to 12,
        // and setting the end to 2 gives 2 to 2.
        if (Endpoint == uia::TextPatternRangeEndpoint_Start) {
            m_start = Offset;
            m_end = std::max(m_end, Offset);
        } else {
            m_end = Offset;
            m_start = std::min(m_start, Offset);
        }
    }
    // The text may have changed since the range was made.
    void clamp(const TSpoken &Spoken)
    {
        // The end goes first because it is the upper bound for the start. When the text has shrunk
        // to 8 characters, 5 to 12 becomes 5 to 8, and 10 to 12 becomes the empty range 8 to 8.
        // The range itself is changed, not only the view of it.
        m_end = std::clamp(m_end, 0, Spoken.Length());
        m_start = std::clamp(m_start, 0, m_end);
    }

    // Starts at one for whoever made the range, so new needs no AddRef.
    LONG m_references = 1;
    TRichEditAutomation *m_owner;
    int m_start;
    int m_end;
};

// Where a shown character of the column stands, in its client area.
POINT placeOf(HWND column, int Shown)
{
    // This is the rich edit form of the message: the point's address goes in wParam and the
    // character in lParam. A plain edit control returns the place as its result instead.
    POINTL place{};
    SendMessageW(column, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&place), Shown);
    return {place.x, place.y};
}

HRESULT TColumnRange::GetBoundingRectangles(SAFEARRAY **Result)
{
    if (!Result)
        return E_POINTER;
    *Result = nullptr;
    const TRichEdit *column = m_owner->Column();
    const TAutomationCalls *calls = AutomationCalls();
    if (!column || !calls)
        return uia::ElementNotAvailable;
    const TSpoken spoken(*column);
    clamp(spoken);
    // A rectangle on the screen for each line of the range, over the characters it shows
    // there; a remark has no place of its own, and an empty range none at all.
    std::vector<double> rectangles;
    const HWND handle = column->Handle();
    const int height = column->LineHeight();
    // Positions from Lines.Shown() index this text, without remarks, and not spoken.Text; both it
    // and the window are asked with the same numbers.
    const String shownText = column->Text();
    int from = spoken.Lines.Shown(m_start);
    const int to = spoken.Lines.Shown(m_end);
    // Each pass handles one line and steps over its break. For "ab\ncd" with 0 to 5, the first
    // pass ends at 2 and sets from to 3; the second finds no further break, ends at 5 and sets
    // from to 6, which ends the loop.
    while (m_start < m_end && from <= to) {
        std::size_t lineEnd = shownText.find(L'\n', static_cast<std::size_t>(from));
        if (lineEnd == String::npos)
            lineEnd = shownText.size();
        const int end = std::min(to, static_cast<int>(lineEnd));
        POINT left = placeOf(handle, from);
        POINT right = placeOf(handle, end);
        // Keeps the width from turning negative when the end stands left of the start.
        if (right.x < left.x)
            std::swap(left.x, right.x);
        ClientToScreen(handle, &left);
        ClientToScreen(handle, &right);
        rectangles.insert(rectangles.end(),
                          {static_cast<double>(left.x), static_cast<double>(left.y),
                           static_cast<double>(right.x - left.x), static_cast<double>(height)});
        from = static_cast<int>(lineEnd) + 1;
    }
    *Result = calls->SafeArrayCreateVector(VT_R8, 0, static_cast<ULONG>(rectangles.size()));
    if (!*Result)
        return E_OUTOFMEMORY;
    // Four numbers for each rectangle, in the order left, top, width, height, so two lines make an
    // array of 8. No rectangles make an empty array, not a failure.
    for (LONG i = 0; i < static_cast<LONG>(rectangles.size()); ++i)
        calls->SafeArrayPutElement(*Result, &i, &rectangles[static_cast<std::size_t>(i)]);
    return S_OK;
}

HRESULT TColumnRange::ScrollIntoView(BOOL AlignToTop)
{
    const TRichEdit *column = m_owner->Column();
    if (!column)
        return uia::ElementNotAvailable;
    const TSpoken spoken(*column);
    clamp(spoken);
    const HWND handle = column->Handle();
    const int shown = spoken.Lines.Shown(AlignToTop ? m_start : m_end);
    // This message, EM_GETFIRSTVISIBLELINE and EM_LINESCROLL all count lines as displayed, where a
    // wrapped line counts more than once, so their numbers can be compared and subtracted.
    const auto line = static_cast<int>(SendMessageW(handle, EM_EXLINEFROMCHAR, 0, shown));
    const auto first = static_cast<int>(SendMessageW(handle, EM_GETFIRSTVISIBLELINE, 0, 0));
    RECT client{};
    GetClientRect(handle, &client);
    const int visible =
        std::max(1, static_cast<int>(client.bottom) / std::max(1, column->LineHeight()));
    // The range's first line at the top, or its last at the bottom.
    const int top = AlignToTop ? line : std::max(0, line - visible + 1);
    // A line already in view causes no scrolling. EM_LINESCROLL takes a distance and not a target,
    // hence the subtraction; a negative one scrolls up.
    if (line < first || line >= first + visible)
        SendMessageW(handle, EM_LINESCROLL, 0, top - first);
    return S_OK;
}

} // namespace

// The column is not owned, only pointed to, so Disconnect() has to be called before it goes.
// Clients may hold the provider longer than the column lives.
TRichEditAutomation::TRichEditAutomation(TRichEdit *Column) : m_column(Column) {}

void TRichEditAutomation::Raise(EVENTID Event)
{
    // Does nothing once the column is disconnected or where UI Automation's functions are not to
    // be had.
    if (const TAutomationCalls *calls = AutomationCalls(); calls && m_column)
        calls->RaiseAutomationEvent(this, Event);
}

HRESULT TRichEditAutomation::QueryInterface(REFIID Interface, void **Result)
{
    if (!Result)
        return E_POINTER;
    *Result = nullptr;
    // IUnknown is a base twice over, through each interface, so it is always answered through the
    // same one: COM tells objects apart by that pointer. The text interface is declared without a
    // uuid, so it is compared with a constant and not by __uuidof.
    if (IsEqualGUID(Interface, __uuidof(IUnknown)) ||
        IsEqualGUID(Interface, __uuidof(IRawElementProviderSimple)))
        *Result = static_cast<IRawElementProviderSimple *>(this);
    else if (IsEqualGUID(Interface, uia::IID_ITextProvider))
        *Result = static_cast<uia::ITextProvider *>(this);
    else
        return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

ULONG TRichEditAutomation::AddRef()
{
    return static_cast<ULONG>(InterlockedIncrement(&m_references));
}

ULONG TRichEditAutomation::Release()
{
    const LONG left = InterlockedDecrement(&m_references);
    if (left == 0)
        delete this;
    return static_cast<ULONG>(left);
}

HRESULT TRichEditAutomation::get_ProviderOptions(ProviderOptions *Result)
{
    // Provided from within the window's own process; UseComThreading has UI Automation follow
    // COM's threading rules when it calls in.
    if (!Result)
        return E_POINTER;
    *Result = static_cast<ProviderOptions>(ProviderOptions_ServerSideProvider |
                                           ProviderOptions_UseComThreading);
    return S_OK;
}

HRESULT TRichEditAutomation::GetPatternProvider(PATTERNID Pattern, IUnknown **Result)
{
    if (const HRESULT ready = prepare(Result, m_column); FAILED(ready))
        return ready;
    // Any other pattern leaves Result null with S_OK, which says that the pattern is not offered,
    // not that the question failed.
    if (Pattern == uia::TextPatternId) {
        *Result = static_cast<uia::ITextProvider *>(this);
        AddRef();
    }
    return S_OK;
}

HRESULT TRichEditAutomation::GetPropertyValue(PROPERTYID Property, VARIANT *Result)
{
    if (!Result)
        return E_POINTER;
    *Result = VARIANT{}; // VT_EMPTY
    const TAutomationCalls *calls = AutomationCalls();
    if (!m_column || !calls)
        return uia::ElementNotAvailable;
    // The rest (place, focus, state) the column's window gives through its host provider.
    const auto text = [&](const String &value) {
        // An empty text leaves VT_EMPTY, so the property counts as not given here, and UI
        // Automation can take it from the host provider.
        if (value.empty())
            return;
        Result->vt = VT_BSTR;
        Result->bstrVal = calls->SysAllocStringLen(value.c_str(), static_cast<UINT>(value.size()));
    };
    if (Property == uia::ControlTypePropertyId) {
        Result->vt = VT_I4;
        Result->lVal = uia::EditControlTypeId;
    } else if (Property == uia::NamePropertyId) {
        text(m_column->AccessibleName());
    } else if (Property == uia::HelpTextPropertyId) {
        text(m_column->Hint());
    }
    return S_OK;
}

HRESULT TRichEditAutomation::get_HostRawElementProvider(IRawElementProviderSimple **Result)
{
    if (!Result)
        return E_POINTER;
    *Result = nullptr;
    const TAutomationCalls *calls = AutomationCalls();
    if (!m_column || !calls)
        return uia::ElementNotAvailable;
    return calls->HostProviderFromHwnd(m_column->Handle(), Result);
}

HRESULT TRichEditAutomation::rangeArray(int Start, int End, SAFEARRAY **Result)
{
    const TAutomationCalls *calls = AutomationCalls();
    if (!calls)
        return uia::ElementNotAvailable;
    *Result = calls->SafeArrayCreateVector(VT_UNKNOWN, 0, 1);
    if (!*Result)
        return E_OUTOFMEMORY;
    // The new range starts with one reference held here; the Release after the put drops it. If
    // the put fails, that Release frees the range. An interface element is passed to the put as
    // the pointer itself, unlike the doubles in GetBoundingRectangles, which go by address.
    auto *range = new TColumnRange(this, Start, End);
    LONG index = 0;
    // The array holds its own reference.
    const HRESULT put = calls->SafeArrayPutElement(*Result, &index, static_cast<IUnknown *>(range));
    range->Release();
    return put;
}

HRESULT TRichEditAutomation::GetSelection(SAFEARRAY **Result)
{
    if (const HRESULT ready = prepare(Result, m_column); FAILED(ready))
        return ready;
    const TSpoken spoken(*m_column);
    CHARRANGE range{};
    SendMessageW(m_column->Handle(), EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
    // The window gives shown positions, so both ends are translated the other way from Select().
    // With nothing selected they are equal, and the range marks the caret.
    return rangeArray(spoken.Lines.Spoken(range.cpMin), spoken.Lines.Spoken(range.cpMax), Result);
}

HRESULT TRichEditAutomation::GetVisibleRanges(SAFEARRAY **Result)
{
    if (const HRESULT ready = prepare(Result, m_column); FAILED(ready))
        return ready;
    const TSpoken spoken(*m_column);
    const HWND handle = m_column->Handle();
    RECT client{};
    GetClientRect(handle, &client);
    // A rich edit takes the address of a point here and answers with the character nearest to it,
    // so the two corners of the client area give the first and last characters in view.
    POINTL topLeft{0, 0};
    POINTL bottomRight{client.right, client.bottom};
    const auto first = static_cast<int>(
        SendMessageW(handle, EM_CHARFROMPOS, 0, reinterpret_cast<LPARAM>(&topLeft)));
    const auto last = static_cast<int>(
        SendMessageW(handle, EM_CHARFROMPOS, 0, reinterpret_cast<LPARAM>(&bottomRight)));
    // Both ends are widened to whole lines, so that a line partly in view is read in full together
    // with its remark.
    const int start = UnitStart(spoken.Text, spoken.Lines.Spoken(first), TTextUnit::Line);
    const int end = NextUnitStart(spoken.Text, spoken.Lines.Spoken(last), TTextUnit::Line, 1);
    return rangeArray(start, end, Result);
}

HRESULT TRichEditAutomation::RangeFromChild(IRawElementProviderSimple *,
                                            uia::ITextRangeProvider **Result)
{
    // The column has no child elements.
    if (Result)
        *Result = nullptr;
    return E_INVALIDARG;
}

HRESULT TRichEditAutomation::RangeFromPoint(uia::UiaPoint Point, uia::ITextRangeProvider **Result)
{
    if (const HRESULT ready = prepare(Result, m_column); FAILED(ready))
        return ready;
    const TSpoken spoken(*m_column);
    const HWND handle = m_column->Handle();
    // The point comes in screen coordinates with fractions, which the cast cuts off. The result is
    // an empty range at the nearest character, not the word or line around it.
    POINT place{static_cast<LONG>(Point.x), static_cast<LONG>(Point.y)};
    ScreenToClient(handle, &place);
    POINTL at{place.x, place.y};
    const auto shown =
        static_cast<int>(SendMessageW(handle, EM_CHARFROMPOS, 0, reinterpret_cast<LPARAM>(&at)));
    const int offset = spoken.Lines.Spoken(shown);
    *Result = new TColumnRange(this, offset, offset);
    return S_OK;
}

HRESULT TRichEditAutomation::get_DocumentRange(uia::ITextRangeProvider **Result)
{
    if (const HRESULT ready = prepare(Result, m_column); FAILED(ready))
        return ready;
    *Result = new TColumnRange(this, 0, TSpoken(*m_column).Length());
    return S_OK;
}

HRESULT TRichEditAutomation::get_SupportedTextSelection(uia::SupportedTextSelection *Result)
{
    if (!Result)
        return E_POINTER;
    *Result = uia::SupportedTextSelection_Single;
    return S_OK;
}

} // namespace vcl
