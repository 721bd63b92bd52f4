#pragma once
// The battle's one-off effects from the pool ("Effect/"): blood, muzzle flash, explosions.
// They carry the pool's self-return component, which puts them back.
#include "platform/math.h"

namespace platform {
class Node;
}

namespace battle {

// The effect `name` at `at`, turned to the player's forward axis; null when it is missing.
platform::Node* EffectFacingPlayer(const char* name, platform::Vector3 at);

// An explosion at `at`, one unit back toward the player (along the player's forward axis).
platform::Node* ExplosionAt(platform::Vector3 at);

}  // namespace battle
