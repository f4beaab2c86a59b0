// The browser's driver behind a pair of pipes.
#include "web/driver_pipe.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace web {

namespace {

// Undoes Escaped in one pass from the left. The index steps over the character after a backslash,
// so of \\t the two backslashes make one and the t stays a letter. A lone backslash at the end is
// kept.
std::string unescaped(const std::string &text)
{
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            const char next = text[++i];
            plain += next == 't' ? '\t' : next == 'n' ? '\n' : next;
        } else {
            plain += text[i];
        }
    }
    return plain;
}

// Splits before unescaping, so an escaped tab inside a field does not divide it. An empty line
// gives one empty field, so the result has at least one part.
std::vector<std::string> fields(const std::string &line)
{
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    for (;;) {
        const auto tab = line.find('\t', start);
        // For the last field tab is npos, and the huge count that leaves is cut by substr to the
        // rest of the line.
        parts.push_back(unescaped(line.substr(start, tab - start)));
        if (tab == std::string::npos)
            return parts;
        start = tab + 1;
    }
}

} // namespace

std::string Environment(const char *name, const std::string &fallback)
{
    const char *value = std::getenv(name);
    // A variable set to the empty string counts as set: the fallback is not used for it.
    return value ? value : fallback;
}

std::string Escaped(const std::string &text)
{
    std::string escaped;
    for (const char c : text)
        escaped += c == '\\' ? "\\\\" : c == '\t' ? "\\t" : c == '\n' ? "\\n" : std::string(1, c);
    return escaped;
}

DriverPipe::DriverPipe(const std::vector<std::string> &command)
{
    int toChild[2];
    int fromChild[2];
    if (command.empty() || pipe(toChild) != 0 || pipe(fromChild) != 0)
        throw std::runtime_error("no pipe");
    std::vector<char *> argv;
    argv.reserve(command.size() + 1);
    for (const std::string &argument : command)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);
    m_child = fork();
    if (m_child == 0) {
        // The child must also give up its copy of its input's write end, or it would never see
        // that input end.
        dup2(toChild[0], STDIN_FILENO);
        dup2(fromChild[1], STDOUT_FILENO);
        ::close(toChild[1]);
        ::close(fromChild[0]);
        execv(argv[0], argv.data());
        // Reached only if execv failed. _exit skips the exit handlers and stream buffers copied
        // from the parent, which then reads an empty line and throws.
        _exit(127);
    }
    ::close(toChild[0]);
    ::close(fromChild[1]);
    m_out = fdopen(toChild[1], "w");
    m_in = fdopen(fromChild[0], "r");
    if (readLine() != "ready")
        throw std::runtime_error("the browser's driver did not start: " + command.back());
}

DriverPipe::~DriverPipe()
{
    std::fputs("quit\n", m_out);
    std::fclose(m_out);
    std::fclose(m_in);
    waitpid(m_child, nullptr, 0);
}

void DriverPipe::Send(const std::string &command)
{
    if (m_trace)
        std::fprintf(stderr, "%s\n", command.c_str());
    std::fputs((command + "\n").c_str(), m_out);
    // A stream on a pipe is buffered: unflushed, the command could stay here while Read waits for
    // its answer.
    std::fflush(m_out);
    m_last = command;
}

std::vector<std::vector<std::string>> DriverPipe::Read()
{
    std::vector<std::vector<std::string>> items;
    for (;;) {
        const std::string line = readLine();
        // readLine gives an empty line at the end of the stream too, so a blank line within an
        // answer also counts as a stop.
        if (line.empty())
            throw std::runtime_error("the browser's driver stopped at: " + m_last);
        if (line == "end")
            return items;
        items.push_back(fields(line));
    }
}

std::string DriverPipe::readLine()
{
    std::string line;
    for (int c = std::fgetc(m_in); c != EOF && c != '\n'; c = std::fgetc(m_in))
        line += static_cast<char>(c);
    return line;
}

} // namespace web
