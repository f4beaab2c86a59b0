// Walks every short sequence of actions against a real window and the model, depth first.
#include "model/sequence_walk.h"

#include <algorithm>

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

} // namespace model
