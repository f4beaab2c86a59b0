// UI Automation's text pattern, as Microsoft documents it; the compiler's headers lack it.
#pragma once

#include <windows.h>

#include <oaidl.h>
#include <uiautomationcore.h>

namespace vcl::uia {

// The identifiers the layer answers with, as Windows numbers them.
constexpr PATTERNID TextPatternId = 10014;
// These three are the properties TRichEditAutomation::GetPropertyValue answers itself; any other
// is left VT_EMPTY.
constexpr PROPERTYID ControlTypePropertyId = 30003;
constexpr PROPERTYID NamePropertyId = 30005;
constexpr PROPERTYID HelpTextPropertyId = 30013;
constexpr CONTROLTYPEID EditControlTypeId = 50004;
// The two attributes a range gives a value for. Every other one gets the reserved "not supported"
// object.
constexpr TEXTATTRIBUTEID ForegroundColorAttributeId = 40008;
constexpr TEXTATTRIBUTEID IsReadOnlyAttributeId = 40015;
constexpr EVENTID TextSelectionChangedEventId = 20014;
constexpr EVENTID TextChangedEventId = 20015;
constexpr LPARAM RootObjectId = -25;
// Both have the high bit set, so FAILED() holds for them. The cast is there because such a hex
// literal is unsigned and HRESULT is signed.
constexpr HRESULT ElementNotAvailable = static_cast<HRESULT>(0x80040201);
constexpr HRESULT InvalidOperation = static_cast<HRESULT>(0x80131509);

// The values cross the COM boundary as plain numbers, so they must stay as they are. They run from
// the smallest unit to the largest; unitOf folds these seven into four.
enum TextUnit {
    TextUnit_Character = 0,
    TextUnit_Format = 1,
    TextUnit_Word = 2,
    TextUnit_Line = 3,
    TextUnit_Paragraph = 4,
    TextUnit_Page = 5,
    TextUnit_Document = 6
};
enum TextPatternRangeEndpoint {
    TextPatternRangeEndpoint_Start = 0,
    TextPatternRangeEndpoint_End = 1
};
// The column answers Single, and its ranges refuse AddToSelection and RemoveFromSelection
// accordingly.
enum SupportedTextSelection {
    SupportedTextSelection_None = 0,
    SupportedTextSelection_Single = 1,
    SupportedTextSelection_Multiple = 2
};
// Passed by value to RangeFromPoint, so its size and field order are part of the call: two
// doubles, x first, in screen coordinates.
struct UiaPoint
{
    double x;
    double y;
};

// {5347AD7B-C355-46F8-AFF5-909033582F63}
struct ITextRangeProvider : IUnknown
{
    // UI Automation calls these methods by their place in the virtual table, not by name. The
    // order, parameters and calling convention must therefore stay exactly so; inserting or
    // swapping one would send calls to the wrong method.
    virtual HRESULT STDMETHODCALLTYPE Clone(ITextRangeProvider **Result) = 0;
    virtual HRESULT STDMETHODCALLTYPE Compare(ITextRangeProvider *Range, BOOL *Result) = 0;
    virtual HRESULT STDMETHODCALLTYPE CompareEndpoints(TextPatternRangeEndpoint Endpoint,
                                                       ITextRangeProvider *Target,
                                                       TextPatternRangeEndpoint TargetEndpoint,
                                                       int *Result) = 0;
    virtual HRESULT STDMETHODCALLTYPE ExpandToEnclosingUnit(TextUnit Unit) = 0;
    virtual HRESULT STDMETHODCALLTYPE FindAttribute(TEXTATTRIBUTEID Attribute, VARIANT Value,
                                                    BOOL Backward, ITextRangeProvider **Result) = 0;
    virtual HRESULT STDMETHODCALLTYPE FindText(BSTR Text, BOOL Backward, BOOL IgnoreCase,
                                               ITextRangeProvider **Result) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetAttributeValue(TEXTATTRIBUTEID Attribute,
                                                        VARIANT *Result) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetBoundingRectangles(SAFEARRAY **Result) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetEnclosingElement(IRawElementProviderSimple **Result) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetText(int MaxLength, BSTR *Result) = 0;
    virtual HRESULT STDMETHODCALLTYPE Move(TextUnit Unit, int Count, int *Moved) = 0;
    virtual HRESULT STDMETHODCALLTYPE MoveEndpointByUnit(TextPatternRangeEndpoint Endpoint,
                                                         TextUnit Unit, int Count, int *Moved) = 0;
    virtual HRESULT STDMETHODCALLTYPE
    MoveEndpointByRange(TextPatternRangeEndpoint Endpoint, ITextRangeProvider *Target,
                        TextPatternRangeEndpoint TargetEndpoint) = 0;
    virtual HRESULT STDMETHODCALLTYPE Select() = 0;
    virtual HRESULT STDMETHODCALLTYPE AddToSelection() = 0;
    virtual HRESULT STDMETHODCALLTYPE RemoveFromSelection() = 0;
    virtual HRESULT STDMETHODCALLTYPE ScrollIntoView(BOOL AlignToTop) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetChildren(SAFEARRAY **Result) = 0;
};
// The struct carries no uuid of its own, so __uuidof cannot be used on it and QueryInterface
// compares with this constant. The last two groups of the written form become single bytes:
// AFF5-909033582F63 is AF, F5, 90, 90, 33, 58, 2F, 63.
constexpr GUID IID_ITextRangeProvider = {
    0x5347AD7B, 0xC355, 0x46F8, {0xAF, 0xF5, 0x90, 0x90, 0x33, 0x58, 0x2F, 0x63}};

// {3589C92C-63F3-4367-99BB-ADA653B77CF2}
struct ITextProvider : IUnknown
{
    // The same rule of fixed order holds here. Arrays and ranges handed out through Result belong
    // to the caller, who destroys or releases them.
    virtual HRESULT STDMETHODCALLTYPE GetSelection(SAFEARRAY **Result) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetVisibleRanges(SAFEARRAY **Result) = 0;
    virtual HRESULT STDMETHODCALLTYPE RangeFromChild(IRawElementProviderSimple *Child,
                                                     ITextRangeProvider **Result) = 0;
    virtual HRESULT STDMETHODCALLTYPE RangeFromPoint(UiaPoint Point,
                                                     ITextRangeProvider **Result) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_DocumentRange(ITextRangeProvider **Result) = 0;
    virtual HRESULT STDMETHODCALLTYPE
    get_SupportedTextSelection(SupportedTextSelection *Result) = 0;
};
constexpr GUID IID_ITextProvider = {
    0x3589C92C, 0x63F3, 0x4367, {0x99, 0xBB, 0xAD, 0xA6, 0x53, 0xB7, 0x7C, 0xF2}};

} // namespace vcl::uia
