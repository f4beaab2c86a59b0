// Walks every short sequence of actions against a real window and the model, depth first.
#include "model/sequence_walk.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <utility>

namespace model {

std::string replayable(const std::vector<Action> &sequence)
{
    std::string out;
    int step = 0;
    for (const Action action : sequence)
        out += "\n  " + std::to_string(++step) + ". " + describe(action);
    if (std::any_of(sequence.begin(), sequence.end(), playedByKey))
        out += "\n  (a box that a key opened closed with Esc, any other with Enter)";
    return out.empty() ? "\n  (no action)" : out;
}

std::string playAgainstModel(Player &player, Platform platform, const std::vector<Action> &sequence)
{
    WindowModel model(std::move(platform));
    std::vector<Action> played;
    for (const Action action : sequence) {
        played.push_back(action);
        const std::string difference = firstDifference(model.apply(action), player.play(action));
        if (!difference.empty())
            return "after" + replayable(played) + "\n" + difference;
    }
    return {};
}

std::vector<Action> allActions()
{
    std::vector<Action> actions;
    actions.reserve(ActionCount);
    for (int a = 0; a < ActionCount; ++a)
        actions.push_back(static_cast<Action>(a));
    return actions;
}

SequenceWalk::SequenceWalk(Player &player, Platform platform, std::vector<Action> alphabet,
                           int maxLength, int shard, int shards)
    : m_player(player), m_platform(std::move(platform)), m_alphabet(std::move(alphabet)),
      m_maxLength(maxLength), m_shard(shard), m_shards(shards)
{}

void SequenceWalk::run()
{
    m_player.reset();
    const WindowModel start(m_platform);
    if (m_shard == 0) {
        ++sequences;
        if (!compare(start.observe(), m_player.observe()))
            return;
    }
    visit(start, /*fresh=*/true);
}

bool SequenceWalk::compare(const Observation &expected, const Observation &actual)
{
    const std::string difference = firstDifference(expected, actual);
    if (difference.empty())
        return true;
    failure = "after" + replayable(m_path) + "\n" + difference;
    return false;
}

bool SequenceWalk::replay()
{
    m_player.reset();
    WindowModel model(m_platform);
    for (const Action action : m_path) {
        ++actions;
        if (!compare(model.apply(action), m_player.play(action)))
            return false;
    }
    return true;
}

bool SequenceWalk::visit(const WindowModel &reached, bool fresh)
{
    if (static_cast<int>(m_path.size()) == m_maxLength)
        return true;
    for (std::size_t i = 0; i < m_alphabet.size(); ++i) {
        if (m_path.empty() && static_cast<int>(i) % m_shards != m_shard)
            continue;
        if (!fresh && !replay())
            return false;
        fresh = false;
        m_path.push_back(m_alphabet[i]);
        WindowModel next = reached;
        ++sequences;
        ++actions;
        if (!compare(next.apply(m_path.back()), m_player.play(m_path.back())) || !visit(next, true))
            return false;
        m_path.pop_back();
    }
    return true;
}

std::vector<Observation> playAll(Player &player, const std::vector<Action> &sequence)
{
    std::vector<Observation> seen{player.observe()};
    std::transform(sequence.begin(), sequence.end(), std::back_inserter(seen),
                   [&player](Action action) { return player.play(action); });
    return seen;
}

int environmentInt(const char *name, int fallback)
{
    const char *value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

WalkSettings WalkSettings::fromEnvironment(int defaultLength)
{
    WalkSettings settings;
    settings.maxLength = environmentInt("SEQUENCE_LENGTH", defaultLength);
    settings.shards = environmentInt("SEQUENCE_SHARDS", 1);
    settings.shard = environmentInt("SEQUENCE_SHARD", 0);
    if (const char *replay = std::getenv("SEQUENCE_REPLAY"); replay && *replay) {
        for (const char *number = replay; *number;) {
            settings.replay.push_back(static_cast<Action>(std::atoi(number)));
            const char *comma = std::strchr(number, ',');
            if (!comma)
                break;
            number = comma + 1;
        }
    }
    return settings;
}

std::string resetDifference(
    Player &reused,
    const std::function<std::vector<Observation>(const std::vector<Action> &)> &playOnNew,
    const std::function<void()> &beforeReset, const std::vector<Action> &alphabet, int length,
    int shard, int shards)
{
    if (alphabet.empty() || length < 1)
        return {};
    // Every sequence of length actions, the last action counting fastest.
    std::vector<std::size_t> digits(static_cast<std::size_t>(length), 0);
    for (;;) {
        if (static_cast<int>(digits.front()) % shards == shard) {
            std::vector<Action> sequence(digits.size());
            std::transform(digits.begin(), digits.end(), sequence.begin(),
                           [&alphabet](std::size_t digit) { return alphabet[digit]; });
            const std::vector<Observation> fromNew = playOnNew(sequence);
            if (fromNew.size() != sequence.size() + 1)
                return "a new window did not start for" + replayable(sequence);
            beforeReset();
            reused.reset();
            const std::vector<Observation> fromReset = playAll(reused, sequence);
            for (std::size_t i = 0; i < fromNew.size(); ++i) {
                const std::string difference = firstDifference(fromNew[i], fromReset[i]);
                if (!difference.empty()) {
                    return "a reset window differs from a new one after" +
                           replayable({sequence.begin(), sequence.begin() + static_cast<long>(i)}) +
                           "\n" + difference;
                }
            }
        }
        std::size_t place = digits.size();
        while (place > 0 && ++digits[place - 1] == alphabet.size())
            digits[--place] = 0;
        if (place == 0)
            return {};
    }
}

const std::vector<FoundSequence> &foundSequences()
{
    static const std::vector<FoundSequence> found{
        {"FocusRequestFromAColumnSelectsTheField",
         {Action::ShiftTab, Action::AssistiveFocusFaktorZwei, Action::Type7}},
        {"FocusRequestFromAFieldSelectsTheField",
         {Action::AssistiveFocusFaktorZwei, Action::Type7}},
        {"FocusRequestFromTheButtonSelectsTheField",
         {Action::Tab, Action::Tab, Action::AssistiveFocusFaktorZwei, Action::Type7}},
        {"CtrlAAndDeleteEmptyTheField", {Action::ClickFaktorEins, Action::EmptyField}},
    };
    return found;
}

} // namespace model
