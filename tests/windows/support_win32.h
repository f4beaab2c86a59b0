// Helpers of the Windows tests: running the message loop for a while, and reading boxes.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

// Handles messages, as the program's loop does, until done() holds or the time runs out;
// returns done().
bool processUntil(const std::function<bool()> &done, int milliseconds = 2000);
// Handles messages for a while.
void processFor(int milliseconds);
// Sets a key held or released in the thread's keyboard state, as GetKeyState reads it.
void setKey(int key, bool down);
// Replaces the address the program calls a system function at (its import of it); returns the
// one it had, or 0 where it imports none.
ULONG_PTR replaceImport(const wchar_t *library, const char *function, ULONG_PTR with);
// The text as UTF-8.
std::string Utf8(const std::wstring &text);
// Every line of a rich edit column holding text, with the colour it is drawn in ("black",
// "red", another as "#rrggbb", "mixed"; none for a line of spaces), the line the caret stands
// in included unless it is empty.
std::vector<std::pair<std::string, std::string>> ColumnLines(HWND column, const std::wstring &text);

// Whether the tests run under Wine, where some of what Windows does cannot be seen.
bool underWine();

// Reads every message box the thread opens while it lives, and closes it with its button, or
// with Esc.
class BoxCatcher
{
public:
    struct Box
    {
        std::wstring title;
        std::wstring text;
        bool errorIcon = false;
        // Whether its icon is the system's error icon.
        bool systemErrorIcon = false;
        // The texts of its buttons, separated by commas.
        std::wstring buttons;
    };

    enum class Close { Button, Escape };

    explicit BoxCatcher(Close how = Close::Button);
    ~BoxCatcher();
    BoxCatcher(const BoxCatcher &) = delete;
    BoxCatcher &operator=(const BoxCatcher &) = delete;

    std::vector<Box> boxes;
    // Called when a box opens, before it is closed.
    std::function<void()> whileOpen;

private:
    static LRESULT CALLBACK hook(int code, WPARAM wParam, LPARAM lParam);
    HHOOK m_hook = nullptr;
    Close m_how;
    static inline BoxCatcher *s_current = nullptr;
};
