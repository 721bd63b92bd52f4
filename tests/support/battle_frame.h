#pragma once
// A battle frame as a node tree (tests/support/battle_frame.json): the player's camera rig
// with gun, hands and rain, ten road tiles as they lie at the start, one enemy on the road
// ahead, an ammunition box and the finish gate. `crowd` more enemies of every skin can be
// spread over the road ahead, for benchmarks.
#include "platform/engine.h"
#include "platform/node.h"

namespace testing_support {

platform::Node* BuildBattleFrame(platform::Engine& engine, int crowd = 0);

}  // namespace testing_support
