// The calls of UI Automation and of COM's strings and arrays that the layer makes, looked up once.
#pragma once

#include <windows.h>

#include <oaidl.h>

struct IRawElementProviderSimple;

namespace vcl {

// Looked up from the system folder when an assistive technology first asks, so that a program
// nobody reads with one loads none of it. UI Automation's notifications exist only from
// Windows 10 on: RaiseNotificationEvent may be missing where the rest is there.
struct TAutomationCalls
{
    HRESULT(WINAPI *HostProviderFromHwnd)(HWND, IRawElementProviderSimple **);
    LRESULT(WINAPI *ReturnRawElementProvider)(HWND, WPARAM, LPARAM, IRawElementProviderSimple *);
    HRESULT(WINAPI *RaiseAutomationEvent)(IRawElementProviderSimple *, int);
    HRESULT(WINAPI *RaiseNotificationEvent)(IRawElementProviderSimple *, int, int, BSTR, BSTR);
    HRESULT(WINAPI *GetReservedNotSupportedValue)(IUnknown **);
    HRESULT(WINAPI *GetReservedMixedAttributeValue)(IUnknown **);
    BSTR(WINAPI *SysAllocStringLen)(const OLECHAR *, UINT);
    void(WINAPI *SysFreeString)(BSTR);
    SAFEARRAY *(WINAPI *SafeArrayCreateVector)(VARTYPE, LONG, ULONG);
    HRESULT(WINAPI *SafeArrayPutElement)(SAFEARRAY *, LONG *, void *);
    HRESULT(WINAPI *SafeArrayDestroy)(SAFEARRAY *);
};

// The calls, or nullptr where the system lacks any but the notification.
const TAutomationCalls *AutomationCalls();

} // namespace vcl
