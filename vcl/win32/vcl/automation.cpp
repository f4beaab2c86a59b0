// The calls of UI Automation and of COM's strings and arrays that the layer makes, looked up once.
#include "vcl/automation.h"

#include "vcl/application.h"

namespace vcl {

namespace {

// Fills one table of function pointers from two system libraries and hands it out whole or not at
// all. AutomationCalls runs lookUpAll on its first call and keeps the answer; lookUpAll uses
// lookUp for each entry, which stores null when the library or the export is missing.
template <class Function> bool lookUp(HMODULE library, const char *name, Function &function)
{
    // Nothing checks the signature here: the type of the table's field must match the export
    // exactly.
    function = reinterpret_cast<Function>(
        reinterpret_cast<void (*)()>(library ? GetProcAddress(library, name) : nullptr));
    return function != nullptr;
}

TAutomationCalls *lookUpAll()
{
    static TAutomationCalls calls{};
    const HMODULE automation = LoadSystemLibrary(L"uiautomationcore.dll");
    const HMODULE strings = LoadSystemLibrary(L"oleaut32.dll");
    // Its result is left out of the test below, so callers must check this pointer for null before
    // using it.
    lookUp(automation, "UiaRaiseNotificationEvent", calls.RaiseNotificationEvent);
    const bool complete =
        lookUp(automation, "UiaHostProviderFromHwnd", calls.HostProviderFromHwnd) &&
        lookUp(automation, "UiaReturnRawElementProvider", calls.ReturnRawElementProvider) &&
        lookUp(automation, "UiaRaiseAutomationEvent", calls.RaiseAutomationEvent) &&
        lookUp(automation, "UiaGetReservedNotSupportedValue", calls.GetReservedNotSupportedValue) &&
        lookUp(automation, "UiaGetReservedMixedAttributeValue",
               calls.GetReservedMixedAttributeValue) &&
        lookUp(strings, "SysAllocStringLen", calls.SysAllocStringLen) &&
        lookUp(strings, "SysFreeString", calls.SysFreeString) &&
        lookUp(strings, "SafeArrayCreateVector", calls.SafeArrayCreateVector) &&
        lookUp(strings, "SafeArrayPutElement", calls.SafeArrayPutElement) &&
        lookUp(strings, "SafeArrayDestroy", calls.SafeArrayDestroy);
    return complete ? &calls : nullptr;
}

} // namespace

const TAutomationCalls *AutomationCalls()
{
    // A nullptr is kept too, so a failed look-up is not tried again.
    static const TAutomationCalls *const calls = lookUpAll();
    return calls;
}

} // namespace vcl
