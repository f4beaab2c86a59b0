// The main window's driver in the browser: the program's window in a page of its own, in the
// engine WINDOW_ENGINE names, with trusted input through the engine's driver (window_driver.py);
// the window's cases are in cases/window_cases.cpp.
#include "cases/window_driver.h"
#include "web/driver_pipe.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using driver::Control;

namespace {

// The one browser of this program, started when it is first needed; each window is a new load
// of the page in it.
web::DriverPipe &browser()
{
    // Built on the first call and kept until the program exits. If the driver fails to start, the
    // constructor throws and the next call tries again.
    static web::DriverPipe pipe({"/usr/bin/python3", web::Environment("WINDOW_DRIVER"), "--engine",
                                 web::Environment("WINDOW_ENGINE", "chromium"),
                                 web::Environment("WINDOW_PAGE")});
    return pipe;
}

// What the window showed after the last action.
struct Seen
{
    // The maps' keys are control names as driver::NameOf writes them. The getters look them up
    // with at(), which throws for a control the page did not report.
    std::map<std::string, std::string> text;
    std::map<std::string, std::string> selected;
    std::string focus;
    std::map<std::string, std::vector<driver::Line>> lines;
    std::string caption;
    std::vector<driver::Box> boxes;
    std::map<std::string, int> exits;
};

// Actions go through act(), which drops the remembered state; the getters go through seen(), which
// asks the page once and then answers from memory until the next action.
class WebWindowDriver : public driver::WindowDriver
{
public:
    WebWindowDriver()
    {
        const auto answer = browser().Ask("open");
        // An item's first field is its kind, so the value is the second. An answer without items
        // counts as not started.
        m_started = !answer.empty() && answer.front().at(1) == "1";
    }

    bool Started() override { return m_started; }

    void Press(Control target, driver::Pointer pointer) override
    {
        act({"press", driver::NameOf(target), driver::NameOf(pointer)});
    }
    bool Takes(driver::Pointer pointer) override
    {
        // Asked past act(), as a question that leaves the remembered state valid.
        const auto answer = browser().Ask(std::string("takes\t") + driver::NameOf(pointer));
        return !answer.empty() && answer.front().at(1) == "1";
    }
    void TypeInto(Control field, const std::string &text) override
    {
        act({"type", driver::NameOf(field), text});
    }
    void KeyPress(driver::Key key) override
    {
        // Any key other than Backtab is sent as Tab.
        act({"key", key == driver::Key::Backtab ? "Backtab" : "Tab"});
    }
    void SetText(Control field, const std::string &text) override
    {
        act({"settext", driver::NameOf(field), text});
    }
    std::optional<std::string> CallClickHandler() override
    {
        // No item means the handler raised nothing; an item with an empty message still counts as
        // an error raised.
        const auto answer = act({"callclick"});
        if (answer.empty())
            return std::nullopt;
        return answer.front().at(1);
    }

    std::string Text(Control field) override { return seen().text.at(driver::NameOf(field)); }
    std::string Selected(Control field) override
    {
        return seen().selected.at(driver::NameOf(field));
    }
    bool HasFocus(Control field) override { return seen().focus == driver::NameOf(field); }
    int Exits(Control field) override { return seen().exits.at(driver::NameOf(field)); }
    std::vector<driver::Line> Lines(Control column) override
    {
        return seen().lines.at(driver::NameOf(column));
    }
    std::vector<driver::Box> Boxes() override { return seen().boxes; }
    std::string Caption() override { return seen().caption; }
    // The program is the module the page loads, whatever the page.
    std::string BoxTitle() override { return "rechenblatt"; }

private:
    // Sends the words as one line and reads the answer to its end even where the caller ignores
    // it, since an unread answer would be taken for the next command's.
    std::vector<std::vector<std::string>> act(const std::vector<std::string> &words)
    {
        // Dropped before the command goes out, so that no old state remains even if Ask throws.
        m_seen.reset();
        std::string command;
        // Each word is escaped before the tabs go in: a text of a, tab, b travels as a\tb and
        // stays one field.
        for (const std::string &word : words)
            command += (command.empty() ? "" : "\t") + web::Escaped(word);
        return browser().Ask(command);
    }

    // The reference holds until the next act() clears m_seen; the getters therefore hand out
    // copies.
    const Seen &seen()
    {
        if (m_seen)
            return *m_seen;
        // Filled apart from m_seen, so an item that fails to parse throws and leaves nothing half
        // read behind.
        Seen seen;
        std::string column;
        for (const std::vector<std::string> &f : browser().Ask("observe")) {
            const std::string &kind = f.at(0);
            if (kind == "field") {
                seen.text[f.at(1)] = f.at(2);
                seen.selected[f.at(1)] = f.at(3);
            } else if (kind == "focus") {
                seen.focus = f.at(1);
            } else if (kind == "column") {
                column = f.at(1);
                // Makes the entry even if no line follows, so that Lines() gives an empty list for
                // an empty column instead of throwing.
                seen.lines[column];
            } else if (kind == "line") {
                // A line does not name its column: it belongs to the last "column" item before it.
                seen.lines[column].push_back({f.at(1), f.at(2)});
            } else if (kind == "caption") {
                seen.caption = f.at(1);
            } else if (kind == "exits") {
                seen.exits[f.at(1)] = std::stoi(f.at(2));
            } else if (kind == "box") {
                seen.boxes.push_back({f.at(1), f.at(2), f.at(3) == "error"});
            }
        }
        m_seen = std::move(seen);
        return *m_seen;
    }

    bool m_started = false;
    std::optional<Seen> m_seen;
};

} // namespace

std::unique_ptr<driver::WindowDriver> driver::NewWindow()
{
    // Checked before the first window, whose constructor starts the browser with this folder as an
    // argument.
    if (web::Environment("WINDOW_PAGE").empty())
        throw std::runtime_error("WINDOW_PAGE names the folder of the window's page");
    return std::make_unique<WebWindowDriver>();
}
