#pragma once
// `muzzle` with no mode: the game in a resizable portrait window (540 x 960 at first), the
// reference screen scaled to fit and letterboxed, sound through SDL_mixer, one frame per
// display refresh with game time from the real clock. Without a display it prints one
// line suggesting --headless and returns 2.
#include <ostream>

#include "app/command_line.h"
#include "app/game_host.h"

namespace app {

inline constexpr int WindowWidth = 540;
inline constexpr int WindowHeight = 960;

int RunWindow(HostOptions host, std::ostream& err);

}  // namespace app
