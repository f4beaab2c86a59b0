// The sequence walk's cases, written once for every platform: a platform's test gives its
// window and what its input can play, and links walk_cases.cpp.
#pragma once

#include "model/sequence_walk.h"

#include <memory>
#include <string>
#include <vector>

namespace model {

// One real window of the platform, shown, active and settled with the focus in the first field,
// and the player of it.
class WalkWindow
{
public:
    virtual ~WalkWindow() = default;
    virtual Player &player() = 0;
    // Makes the window the active one again, as it was before another came, and lets it settle.
    virtual void activate() = 0;
};

// What a platform's walk is made of.
struct WalkPlatform
{
    // A new window; nullptr when it did not start as a new window does.
    std::unique_ptr<WalkWindow> (*newWindow)();
    // What the platform's fields do that the model needs to know.
    Platform fields;
    // The actions of every pair and of the reset proof.
    std::vector<Action> alphabet;
    // The actions of the long walk and its length, unless SEQUENCE_LENGTH says otherwise.
    std::vector<Action> walkAlphabet;
    int walkLength;
    // The length of the sequences on which a reset window is proved to act as a new one.
    int resetLength;
    // What the window does before the reset proof, so that the resets have something to undo.
    std::vector<Action> scramble;
};

// Defined by the platform's test.
const WalkPlatform &walkPlatform();

} // namespace model
