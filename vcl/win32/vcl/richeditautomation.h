// What UI Automation reads of a text column: its lines, each with what it means.
#pragma once

#include "vcl/textprovider.h"

namespace vcl {

class TRichEdit;

// The column's provider, made at UI Automation's first question to it. Its text is the
// column's as a screen reader is told it (see TSpokenLines), and its ranges count in that
// text; a remark is read with its line but takes no room on the screen. The column's own
// provider would give its text as shown only.
class TRichEditAutomation final : public IRawElementProviderSimple, public uia::ITextProvider
{
public:
    explicit TRichEditAutomation(TRichEdit *Column);
    TRichEditAutomation(const TRichEditAutomation &) = delete;
    TRichEditAutomation &operator=(const TRichEditAutomation &) = delete;

    // The column is gone: every later question is answered that the element is no longer there.
    void Disconnect() { m_column = nullptr; }
    TRichEdit *Column() const { return m_column; }
    // Tells who listens that the caret or the selection moved, or that the text changed.
    void Raise(EVENTID Event);

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID Interface, void **Result) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    // IRawElementProviderSimple
    HRESULT STDMETHODCALLTYPE get_ProviderOptions(ProviderOptions *Result) override;
    HRESULT STDMETHODCALLTYPE GetPatternProvider(PATTERNID Pattern, IUnknown **Result) override;
    HRESULT STDMETHODCALLTYPE GetPropertyValue(PROPERTYID Property, VARIANT *Result) override;
    HRESULT STDMETHODCALLTYPE
    get_HostRawElementProvider(IRawElementProviderSimple **Result) override;
    // ITextProvider
    HRESULT STDMETHODCALLTYPE GetSelection(SAFEARRAY **Result) override;
    HRESULT STDMETHODCALLTYPE GetVisibleRanges(SAFEARRAY **Result) override;
    HRESULT STDMETHODCALLTYPE RangeFromChild(IRawElementProviderSimple *Child,
                                             uia::ITextRangeProvider **Result) override;
    HRESULT STDMETHODCALLTYPE RangeFromPoint(uia::UiaPoint Point,
                                             uia::ITextRangeProvider **Result) override;
    HRESULT STDMETHODCALLTYPE get_DocumentRange(uia::ITextRangeProvider **Result) override;
    HRESULT STDMETHODCALLTYPE
    get_SupportedTextSelection(uia::SupportedTextSelection *Result) override;

private:
    ~TRichEditAutomation() = default;
    // A range of the spoken text, as an array of one for UI Automation.
    HRESULT rangeArray(int Start, int End, SAFEARRAY **Result);

    LONG m_references = 1;
    TRichEdit *m_column;
};

} // namespace vcl
