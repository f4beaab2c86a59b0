// Plays every short sequence of user actions against the window in the browser and against the
// model of its rules, and compares the two after every action.
#include "model/sequence_walk.h"

#include <gtest/gtest.h>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iterator>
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
// out, what the window shows back.
class BrowserPlayer : public model::Player
{
public:
    explicit BrowserPlayer(const std::string &pageDir)
    {
        int toChild[2];
        int fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0)
            throw std::runtime_error("no pipe");
        m_child = fork();
        if (m_child == 0) {
            dup2(toChild[0], STDIN_FILENO);
            dup2(fromChild[1], STDOUT_FILENO);
            close(toChild[1]);
            close(fromChild[0]);
            const std::string driver = environment("SEQUENCE_DRIVER");
            execl("/usr/bin/python3", "python3", driver.c_str(), pageDir.c_str(), nullptr);
            _exit(127);
        }
        close(toChild[0]);
        close(fromChild[1]);
        m_out = fdopen(toChild[1], "w");
        m_in = fdopen(fromChild[0], "r");
        if (readLine() != "ready")
            throw std::runtime_error("the browser's driver did not start");
    }

    ~BrowserPlayer() override
    {
        std::fputs("quit\n", m_out);
        std::fclose(m_out);
        std::fclose(m_in);
        waitpid(m_child, nullptr, 0);
    }

    BrowserPlayer(const BrowserPlayer &) = delete;
    BrowserPlayer &operator=(const BrowserPlayer &) = delete;

    void reset() override { ask("reset"); }
    Observation play(Action action) override
    {
        return ask("play " + std::to_string(static_cast<int>(action)));
    }
    Observation observe() override { return ask("observe"); }

private:
    std::string readLine()
    {
        std::string line;
        for (int c = std::fgetc(m_in); c != EOF && c != '\n'; c = std::fgetc(m_in))
            line += static_cast<char>(c);
        return line;
    }

    Observation ask(const std::string &command)
    {
        // SEQUENCE_TRACE=1 shows every command, for a look at what led up to a difference.
        if (m_trace)
            std::fprintf(stderr, "%s\n", command.c_str());
        std::fputs((command + "\n").c_str(), m_out);
        std::fflush(m_out);
        Observation seen;
        std::size_t column = 0;
        for (;;) {
            const std::string line = readLine();
            if (line.empty())
                throw std::runtime_error("the browser's driver stopped at: " + command);
            const std::vector<std::string> f = fields(line);
            const std::string &kind = f[0];
            if (kind == "end")
                return seen;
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
    }

    const bool m_trace = !environment("SEQUENCE_TRACE").empty();
    pid_t m_child = -1;
    std::FILE *m_out = nullptr;
    std::FILE *m_in = nullptr;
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

TEST(WebSequences, EverySequenceAgreesWithTheModel)
{
    const std::string pageDir = environment("SEQUENCE_PAGE");
    ASSERT_FALSE(pageDir.empty()) << "SEQUENCE_PAGE names the folder of the check's page";
    BrowserPlayer player(pageDir);

    const model::WalkSettings settings = model::WalkSettings::fromEnvironment(3);
    ASSERT_TRUE(settings.valid());
    if (!settings.replay.empty()) {
        player.reset();
        const std::string failure = model::playAgainstModel(player, webFields, settings.replay);
        EXPECT_EQ(failure, "");
        return;
    }

    const auto start = std::chrono::steady_clock::now();
    model::SequenceWalk walk(player, webFields, webAlphabet(), settings.maxLength, settings.shard,
                             settings.shards);
    walk.run();
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    std::printf("shard %d of %d, length up to %d: %lld sequences, %lld actions played in %.1f s\n",
                settings.shard, settings.shards, settings.maxLength, walk.sequences, walk.actions,
                seconds.count());
    EXPECT_EQ(walk.failure, "");
}
