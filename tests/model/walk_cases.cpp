// The sequence walk's cases, written once for every platform.
#include "model/walk_cases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ostream>

namespace model {

void PrintTo(const FoundSequence &found, std::ostream *out)
{
    *out << found.name;
}

namespace {

// Walks every sequence of the alphabet up to the length that SEQUENCE_LENGTH gives, or else
// maxLength, in the shard that SEQUENCE_SHARD and SEQUENCE_SHARDS give; SEQUENCE_REPLAY plays
// one sequence alone.
void walkAgainstTheModel(const std::vector<Action> &alphabet, int maxLength)
{
    const WalkPlatform &platform = walkPlatform();
    const WalkSettings settings = WalkSettings::fromEnvironment(maxLength);
    ASSERT_TRUE(settings.valid());
    const std::unique_ptr<WalkWindow> window = platform.newWindow();
    ASSERT_TRUE(window) << "the window did not start";
    if (!settings.replay.empty()) {
        const std::string failure =
            playAgainstModel(window->player(), platform.fields, settings.replay);
        EXPECT_TRUE(failure.empty()) << failure;
        return;
    }
    const auto started = std::chrono::steady_clock::now();
    SequenceWalk walk(window->player(), platform.fields, alphabet, settings.maxLength,
                      settings.shard, settings.shards);
    walk.run();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("shard %d of %d, %zu actions, length up to %d: %lld sequences, %lld actions played "
                "in %.1f s (%.0f sequences/s)\n",
                settings.shard, settings.shards, alphabet.size(), settings.maxLength,
                walk.sequences, walk.actions, seconds,
                static_cast<double>(walk.sequences) / std::max(seconds, 0.001));
    EXPECT_TRUE(walk.failure.empty()) << walk.failure;
}

// The walk shares a window between sequences; that is only sound if a reset window behaves as
// a new one on every short sequence.
TEST(Sequences, ResetGivesTheStartOfANewWindow)
{
    const WalkPlatform &platform = walkPlatform();
    const std::unique_ptr<WalkWindow> shared = platform.newWindow();
    ASSERT_TRUE(shared) << "the window did not start";
    for (const Action action : platform.scramble)
        shared->player().play(action);

    const auto playOnNew = [&platform](const std::vector<Action> &sequence) {
        const std::unique_ptr<WalkWindow> window = platform.newWindow();
        return window ? playAll(window->player(), sequence) : std::vector<Observation>();
    };
    const auto beforeReset = [&shared] {
        shared->activate();
    };
    const WalkSettings settings = WalkSettings::fromEnvironment(0);
    ASSERT_TRUE(settings.valid());
    const std::string difference = resetDifference(
        shared->player(), playOnNew, beforeReset, platform.alphabet,
        environmentInt("RESET_LENGTH", platform.resetLength), settings.shard, settings.shards);
    EXPECT_TRUE(difference.empty()) << difference;
}

class Found : public testing::TestWithParam<FoundSequence>
{};

// The sequences on which the walk found a window at fault, kept as cases of their own.
TEST_P(Found, AgreesWithTheModel)
{
    const WalkPlatform &platform = walkPlatform();
    const std::unique_ptr<WalkWindow> window = platform.newWindow();
    ASSERT_TRUE(window) << "the window did not start";
    const std::string failure =
        playAgainstModel(window->player(), platform.fields, GetParam().sequence);
    EXPECT_TRUE(failure.empty()) << failure;
}

INSTANTIATE_TEST_SUITE_P(Sequences, Found, testing::ValuesIn(foundSequences()),
                         [](const testing::TestParamInfo<FoundSequence> &info) {
                             return info.param.name;
                         });

TEST(Sequences, EveryPairAgreesWithTheModel)
{
    walkAgainstTheModel(walkPlatform().alphabet, 2);
}

TEST(Sequences, EverySequenceOfEachKindAgreesWithTheModel)
{
    walkAgainstTheModel(walkPlatform().walkAlphabet, walkPlatform().walkLength);
}

} // namespace
} // namespace model
