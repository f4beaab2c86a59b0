// The walk's cases in the browser: every short sequence of user actions against the window in
// the browser and against the model of its rules, compared after every action.
#include "model/walk_cases.h"

#include <gtest/gtest.h>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using model::Action;
using model::Observation;

namespace {

std::string environment(const char *name, const std::string &fallback = {})
{
    const char *value = std::getenv(name);
    return value ? value : fallback;
}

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

std::vector<std::string> fields(const std::string &line)
{
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    for (;;) {
        const auto tab = line.find('\t', start);
        parts.push_back(unescaped(line.substr(start, tab - start)));
        if (tab == std::string::npos)
            return parts;
        start = tab + 1;
    }
}

// The page's player in headless Chromium, behind the browser's driver: one command a line
// out, what the window shows back. One browser serves every window, each in a tab of its own.
class Browser
{
public:
    Browser()
    {
        const std::string pageDir = environment("SEQUENCE_PAGE");
        if (pageDir.empty())
            throw std::runtime_error("SEQUENCE_PAGE names the folder of the check's page");
        int toChild[2];
        int fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0)
            throw std::runtime_error("no pipe");
        m_child = fork();
        if (m_child == 0) {
            dup2(toChild[0], STDIN_FILENO);
            dup2(fromChild[1], STDOUT_FILENO);
            ::close(toChild[1]);
            ::close(fromChild[0]);
            const std::string driver = environment("SEQUENCE_DRIVER");
            execl("/usr/bin/python3", "python3", driver.c_str(), pageDir.c_str(), nullptr);
            _exit(127);
        }
        ::close(toChild[0]);
        ::close(fromChild[1]);
        m_out = fdopen(toChild[1], "w");
        m_in = fdopen(fromChild[0], "r");
        if (readLine() != "ready")
            throw std::runtime_error("the browser's driver did not start");
    }

    ~Browser()
    {
        std::fputs("quit\n", m_out);
        std::fclose(m_out);
        std::fclose(m_in);
        waitpid(m_child, nullptr, 0);
    }

    Browser(const Browser &) = delete;
    Browser &operator=(const Browser &) = delete;

    // The one browser of this program, started when it is first needed.
    static Browser &instance()
    {
        static Browser browser;
        return browser;
    }

    // A new window in a tab of its own; its handle.
    std::string open()
    {
        send("open");
        m_current = read().front().at(1);
        return m_current;
    }

    void close(const std::string &tab)
    {
        send("close " + tab);
        m_current.clear();
    }

    // What the window in the tab shows after the command.
    Observation ask(const std::string &tab, const std::string &command)
    {
        if (tab != m_current) {
            send("switch " + tab);
            m_current = tab;
        }
        send(command);
        Observation seen;
        std::size_t column = 0;
        for (const std::vector<std::string> &f : read()) {
            const std::string &kind = f[0];
            if (kind == "focus")
                seen.focus = f.at(1);
            else if (kind == "eins")
                seen.faktorEins = f.at(1);
            else if (kind == "zwei")
                seen.faktorZwei = f.at(1);
            else if (kind == "column")
                column = std::stoul(f.at(1));
            else if (kind == "line")
                seen.columns.at(column).push_back({f.at(1), f.at(2)});
            else if (kind == "box")
                seen.boxes.push_back({f.at(1), f.at(2), f.at(3), f.at(4), f.at(5), f.at(6)});
            else if (kind == "menu")
                seen.menus.push_back(f.at(1));
            else if (kind == "pressed")
                seen.pressed = f.at(1) == "1";
            else if (kind == "exits") {
                seen.exitsEins = std::stoi(f.at(1));
                seen.exitsZwei = std::stoi(f.at(2));
            }
        }
        return seen;
    }

private:
    std::string readLine()
    {
        std::string line;
        for (int c = std::fgetc(m_in); c != EOF && c != '\n'; c = std::fgetc(m_in))
            line += static_cast<char>(c);
        return line;
    }

    void send(const std::string &command)
    {
        // SEQUENCE_TRACE=1 shows every command, for a look at what led up to a difference.
        if (m_trace)
            std::fprintf(stderr, "%s\n", command.c_str());
        std::fputs((command + "\n").c_str(), m_out);
        std::fflush(m_out);
        m_last = command;
    }

    // The answer's items, up to its "end".
    std::vector<std::vector<std::string>> read()
    {
        std::vector<std::vector<std::string>> items;
        for (;;) {
            const std::string line = readLine();
            if (line.empty())
                throw std::runtime_error("the browser's driver stopped at: " + m_last);
            if (line == "end")
                return items;
            items.push_back(fields(line));
        }
    }

    const bool m_trace = !environment("SEQUENCE_TRACE").empty();
    pid_t m_child = -1;
    std::FILE *m_out = nullptr;
    std::FILE *m_in = nullptr;
    std::string m_current;
    std::string m_last;
};

// A window of the walk: the check's page in a tab of its own, shown with the focus in its first
// field, and the player of it.
class BrowserWindow : public model::WalkWindow, public model::Player
{
public:
    BrowserWindow() : m_tab(Browser::instance().open()) {}
    ~BrowserWindow() override { Browser::instance().close(m_tab); }

    BrowserWindow(const BrowserWindow &) = delete;
    BrowserWindow &operator=(const BrowserWindow &) = delete;

    Player &player() override { return *this; }
    // The next command goes to this window's tab, which the browser then shows.
    void activate() override {}

    void reset() override { Browser::instance().ask(m_tab, "reset"); }
    Observation play(Action action) override
    {
        return Browser::instance().ask(m_tab, "play " + std::to_string(static_cast<int>(action)));
    }
    Observation observe() override { return Browser::instance().ask(m_tab, "observe"); }

private:
    const std::string m_tab;
};

// The browser's fields keep their selection when the focus leaves them, and text put into them
// leaves the caret at its end; a double click selects a run of letters and digits; the boxes'
// caption is the program's name.
const model::Platform webFields{/*keepsSelectionWhenLeft=*/true, /*caretAtEndOfSetText=*/true,
                                /*punctuationEndsWords=*/true, "rechenblatt"};

// Every action but an input method's pending letter, which a page's script cannot make; typing
// "2" stands for a digit typed.
std::vector<Action> webAlphabet()
{
    std::vector<Action> actions = model::allActions();
    std::erase(actions, Action::Type7);
    std::erase(actions, Action::PendingLetter);
    return actions;
}

} // namespace

const model::WalkPlatform &model::walkPlatform()
{
    static const WalkPlatform platform{
        [] { return std::unique_ptr<WalkWindow>(std::make_unique<BrowserWindow>()); },
        webFields,
        webAlphabet(),
        webAlphabet(),
        3,
        2,
        {Action::ClickRE2, Action::TypeAbc, Action::ClickButton1, Action::ClickFaktorZwei,
         Action::TypeAbc}};
    return platform;
}
