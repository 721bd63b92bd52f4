#pragma once
// The headless driver: one command a line, one reply a line on stdout. An error is
// "error: line N: ..." on stderr and ends the run with status 1 (a script is a test).
#include <functional>
#include <istream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "app/game_host.h"

namespace app {

class Driver {
 public:
  Driver(GameHost& host, std::ostream& out, std::ostream& err);

  // Runs every line; 0 when all succeeded, 1 at the first error (unless `keepGoing`, for a
  // person typing at a terminal).
  int Run(std::istream& in, bool keepGoing = false);
  // One line; false after reporting an error.
  bool Execute(const std::string& line, int lineNumber);

  using Args = std::vector<std::string>;
  // A command returns its reply; it throws DriverError for bad input.
  using Command = std::function<std::string(const Args&)>;
  void Add(std::string name, Command command);

  GameHost& Host() { return host_; }
  // Runs frames of 1/60 s.
  void Step(int frames);

 private:
  void AddBuiltIns();
  platform::Engine& RunningEngine();

  GameHost& host_;
  std::ostream& out_;
  std::ostream& err_;
  std::map<std::string, Command> commands_;
};

struct DriverError {
  std::string message;
};

// Parsers for command arguments; they throw DriverError naming the bad text.
int ParseInt(const std::string& text);
double ParseDouble(const std::string& text);

}  // namespace app
