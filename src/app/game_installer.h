#pragma once
// What makes an engine this game: its component types, its scenes, and the reset of every
// process-wide game singleton between launches.
namespace platform {
class Engine;
}

namespace app {

void InstallGame(platform::Engine& engine);
// Enters the first scene.
void StartGame(platform::Engine& engine);
// After an engine is gone: forget every game singleton, so the next launch starts fresh.
void ResetGame();

}  // namespace app
