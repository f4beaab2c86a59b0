// The walk's cases in the browser: every short sequence of user actions against the window in
// the browser and against the model of its rules, compared after every action.
#include "cases/gestures.h"
#include "model/walk_cases.h"
#include "web/driver_pipe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using model::Action;
using model::Observation;

namespace {

// The page's player in headless Chromium, behind the browser's driver: one command a line
// out, what the window shows back. One browser serves every window, each in a tab of its own.
class Browser
{
public:
    // The one browser of this program, started when it is first needed.
    static Browser &instance()
    {
        static Browser browser;
        return browser;
    }

    // A new window in a tab of its own; its handle.
    std::string open()
    {
        m_current = m_driver.Ask("open").at(0).at(1);
        return m_current;
    }

    void close(const std::string &tab)
    {
        m_driver.Send("close " + tab);
        m_current.clear();
    }

    // What the window in the tab shows after the command.
    Observation ask(const std::string &tab, const std::string &command)
    {
        if (tab != m_current) {
            m_driver.Send("switch " + tab);
            m_current = tab;
        }
        Observation seen;
        std::size_t column = 0;
        for (const std::vector<std::string> &f : m_driver.Ask(command)) {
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
    Browser() : m_driver(command()) {}

    static std::vector<std::string> command()
    {
        const std::string pageDir = web::Environment("SEQUENCE_PAGE");
        if (pageDir.empty())
            throw std::runtime_error("SEQUENCE_PAGE names the folder of the check's page");
        return {"/usr/bin/python3", web::Environment("SEQUENCE_DRIVER"), pageDir};
    }

    web::DriverPipe m_driver;
    std::string m_current;
};

// A JSON string: quotes and backslashes escaped, as the texts typed need no more.
std::string quoted(const std::string &text)
{
    std::string json(1, '"');
    for (const char c : text) {
        if (c == '"' || c == '\\')
            json += '\\';
        json += c;
    }
    return json + '"';
}

std::string member(const char *name, const std::string &value)
{
    return quoted(name) + ':' + value;
}

// The action's gestures as the page's player takes them: a JSON array on one line.
std::string gesturesOf(Action action)
{
    std::string json;
    for (const driver::Gesture &gesture : driver::GesturesOf(action)) {
        json += json.empty() ? "[{" : ",{";
        json += member("kind", quoted(driver::NameOf(gesture.kind)));
        if (gesture.target)
            json += ',' + member("target", quoted(driver::NameOf(*gesture.target)));
        json += ',' + member("pointer", quoted(driver::NameOf(gesture.pointer)));
        json += ',' + member("clicks", std::to_string(gesture.clicks));
        json += ',' + member("key", quoted(driver::NameOf(gesture.key)));
        json += ',' + member("text", quoted(gesture.text)) + '}';
    }
    return json.empty() ? "[]" : json + ']';
}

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
        return Browser::instance().ask(m_tab, "play " + gesturesOf(action));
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
