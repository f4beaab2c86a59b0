// A browser's driver in a process of its own, spoken to one command a line: the native checks'
// way into the page.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <string>
#include <vector>

namespace web {

// The value of an environment variable, or fallback where it is not set.
std::string Environment(const char *name, const std::string &fallback = {});

// The driver program (a Python script) started with its arguments. It says "ready" once the
// browser is up, answers each command with items a line, their fields split by tabs (with \t,
// \n and \\ escaped), closed by "end", and quits at "quit" or the end of its input.
class DriverPipe
{
public:
    explicit DriverPipe(const std::vector<std::string> &command);
    ~DriverPipe();

    DriverPipe(const DriverPipe &) = delete;
    DriverPipe &operator=(const DriverPipe &) = delete;

    // Sends a command without waiting for an answer.
    void Send(const std::string &command);
    // The answer's items, up to its "end".
    std::vector<std::vector<std::string>> Read();
    std::vector<std::vector<std::string>> Ask(const std::string &command)
    {
        Send(command);
        return Read();
    }

private:
    std::string readLine();

    // DRIVER_TRACE=1 shows every command, for a look at what led up to a difference.
    const bool m_trace = !Environment("DRIVER_TRACE").empty();
    pid_t m_child = -1;
    std::FILE *m_out = nullptr;
    std::FILE *m_in = nullptr;
    std::string m_last;
};

// A field of a command: tabs, line ends and backslashes escaped.
std::string Escaped(const std::string &text);

} // namespace web
