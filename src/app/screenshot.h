#pragma once
// `muzzle --screenshot OUT.png [--script FILE]`: plays the script headless (without one:
// start, then one second of frames), then draws the final frame offscreen, at the
// reference size, and writes it as one PNG. Status: the driver's (1 when the script
// failed, and no picture), 2 when the picture cannot be made or written, else 0.
#include <ostream>

#include "app/command_line.h"
#include "app/game_host.h"

namespace app {

inline constexpr const char* DefaultScreenshotScript = "start\nstep 60\n";

int RunScreenshot(const CommandLine& commandLine, const HostOptions& host, std::ostream& out, std::ostream& err);

}  // namespace app
