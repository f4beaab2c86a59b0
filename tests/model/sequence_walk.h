// Walks every short sequence of actions against a real window and the model, depth first.
#pragma once

#include "model/window_model.h"

#include <functional>
#include <string>
#include <vector>

namespace model {

// What a platform's test does to its real window.
class Player
{
public:
    virtual ~Player() = default;
    // Brings the window back to how it opened, without a new window.
    virtual void reset() = 0;
    // Plays one action; returns what the window shows afterwards, and what the action opened.
    virtual Observation play(Action action) = 0;
    // What the window shows now; opens nothing.
    virtual Observation observe() = 0;
};

// The sequence as a person would replay it, one numbered step a line.
std::string replayable(const std::vector<Action> &sequence);

// Plays the sequence on the window as it stands and on a new model, comparing after every
// action. Returns the first difference after the steps that replay it, or nothing.
std::string playAgainstModel(Player &player, Platform platform,
                             const std::vector<Action> &sequence);

// Plays every sequence of up to maxLength actions of the alphabet whose first action falls to
// this shard (the alphabet's actions are dealt to the shards in turn), and compares the window
// with the model after every action. A sequence's first continuation is played straight on
// from where it stands; every other one starts from a reset and a replay of the sequence.
class SequenceWalk
{
public:
    SequenceWalk(Player &player, Platform platform, std::vector<Action> alphabet, int maxLength,
                 int shard, int shards);

    // Stops at the first difference and describes it in failure.
    void run();

    std::string failure;
    long long sequences = 0;
    long long actions = 0;

private:
    bool compare(const Observation &expected, const Observation &actual);
    bool replay();
    bool visit(const WindowModel &reached, bool fresh);

    Player &m_player;
    const Platform m_platform;
    const std::vector<Action> m_alphabet;
    const int m_maxLength;
    const int m_shard;
    const int m_shards;
    std::vector<Action> m_path;
};

// Every action there is.
std::vector<Action> allActions();

// What the window shows before the sequence and after each of its actions.
std::vector<Observation> playAll(Player &player, const std::vector<Action> &sequence);

// How far and which part of the walk to run, from the environment: SEQUENCE_LENGTH (or the
// platform's own length), the shard SEQUENCE_SHARD of SEQUENCE_SHARDS, and SEQUENCE_REPLAY, a
// sequence of action numbers ("0,3,14") to play alone, for a closer look.
struct WalkSettings
{
    int maxLength = 0;
    int shard = 0;
    int shards = 1;
    std::vector<Action> replay;

    static WalkSettings fromEnvironment(int defaultLength);
    bool valid() const { return shards >= 1 && shard >= 0 && shard < shards; }
};

// An integer from the environment, or fallback.
int environmentInt(const char *name, int fallback);

// The walk shares a window between sequences; that is only sound if a reset window behaves as a
// new one. Plays every sequence of length actions of the alphabet whose first action falls to the
// shard, on a new window (playOnNew, which may return nothing when the window did not start) and
// on reused after a reset (beforeReset brings its window to the front first). Returns the first
// difference after the steps that replay it, or nothing.
std::string resetDifference(
    Player &reused,
    const std::function<std::vector<Observation>(const std::vector<Action> &)> &playOnNew,
    const std::function<void()> &beforeReset, const std::vector<Action> &alphabet, int length,
    int shard, int shards);

// The sequences on which a walk found a window at fault, kept as cases of their own on every
// platform.
struct FoundSequence
{
    const char *name;
    std::vector<Action> sequence;
};
const std::vector<FoundSequence> &foundSequences();

} // namespace model
