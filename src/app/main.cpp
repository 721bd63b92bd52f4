#include <fstream>
#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/command_line.h"
#include "app/driver.h"
#include "app/game_host.h"
#include "platform/log.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::ParseResult parsed = app::ParseCommandLine(args);
  if (!parsed.options) {
    std::cerr << "muzzle: " << parsed.error << '\n';
    return 2;
  }
  const app::CommandLine& cl = *parsed.options;

  app::HostOptions host;
  host.dataDir = cl.dataDir;
  host.resourceDirs = cl.resourceDirs;
  host.seed = cl.seedGiven ? cl.seed : static_cast<std::uint64_t>(::getpid());
  host.simulatedClock = cl.mode != app::RunMode::Window;

  if (cl.mode == app::RunMode::Window) {
    // The desktop window does not exist yet: play through the driver at the terminal.
    std::cerr << "muzzle: no window front end yet; reading driver commands from standard input\n";
    host.simulatedClock = true;
  }
  if (cl.mode == app::RunMode::Screenshot) {
    std::cerr << "muzzle: --screenshot needs the desktop front end, which is not built yet\n";
    return 2;
  }

  app::GameHost game(host);
  app::Driver driver(game, std::cout, std::cerr);
  if (cl.script) {
    std::ifstream in(*cl.script);
    if (!in) {
      std::cerr << "muzzle: cannot read " << cl.script->string() << '\n';
      return 2;
    }
    return driver.Run(in);
  }
  return driver.Run(std::cin, ::isatty(STDIN_FILENO) != 0);
}
