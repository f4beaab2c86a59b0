// The application's native part on Windows: the message loop, and libraries loaded safely.
#pragma once

struct tagMSG;
struct HINSTANCE__;

namespace vcl {

class TApplication;

class TNativeApplication
{
public:
    TNativeApplication(const TNativeApplication &) = delete;
    TNativeApplication &operator=(const TNativeApplication &) = delete;

    // Handles the messages waiting now, as the message loop would, and returns.
    void ProcessMessages();
    // The application, while it exists.
    static TApplication *Instance() { return s_instance; }

protected:
    TNativeApplication() = default;
    ~TNativeApplication() = default;

    static void handleMessage(const tagMSG &message);
    static inline TApplication *s_instance = nullptr;
};

// Loads a library of the system's by name from the system folder only, never from the
// program's own folder or the current one.
HINSTANCE__ *LoadSystemLibrary(const wchar_t *Name);

} // namespace vcl
