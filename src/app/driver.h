#pragma once
// The headless driver: one command a line, one reply a line on stdout. An error is
// "error: line N: ..." on stderr and ends the run with status 1 (a script is a test).
//
//   start                      launch the game (first scene, start-up)
//   step [N] / wait S          run N frames of 1/60 s / frames until S s of unscaled time
//   clock +S / clock -S        move the local clock without running frames
//   pause / resume             deliver application pause / resume; while paused no frames
//                              run, so step, wait and the pointer commands are errors
//   quit                       deliver quit, then end the game (start launches it again)
//   crash                      end the game as a killed process: no quit, no pause
//   restart                    quit, then launch a fresh game (data folder and clock stay)
//   state                      one JSON object of the game's figures
//   screens                    the open screens, topmost first, as a JSON array
//   pref KEY / setpref KEY int|float|string VALUE / delpref KEY
//   log [N]                    the last N log lines, one JSON array
//   expect PATH == VALUE       compare a field of state (dotted path, board.3)
//   await PATH == VALUE        run frames until the field has the value (an answer from the
//                              network); an error after 10 s of real time
//   click NAME / press NAME / release NAME / drag NAME NAME (over 10 frames)
//   hold NAME S                press on the node, run S seconds of frames, release
//   pointer down|move|up X Y   raw pointer in screen pixels, then one frame
//   back                       the phone's back button (Escape): closed, asked to quit or ignored
//   text NAME / active NAME    a node's text / whether it is active in the hierarchy
//                              (NAME: topmost open screen first, then the scene; Screen/Node)
//   ad ready on|off / ad reward / ad close / ad auto on|off / analytics [N]  (driver_ads.h)
#include <functional>
#include <istream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "app/driver_words.h"
#include "app/game_host.h"

namespace app {

class Driver {
 public:
  static constexpr double AwaitRealSeconds = 10;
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
  // Runs frames of 1/60 s; a DriverError while the game is paused (no frames run then).
  void Step(int frames);
  // A DriverError unless frames can run: the game is running and not paused. Commands that
  // run frames check first, so a refused command changes nothing.
  void RequireFrames();

 private:
  void AddBuiltIns();
  platform::Engine& RunningEngine();

  // Ends the game after the command whose frame asked for it (quitting inside a frame
  // would pull the engine from under it).
  void QuitIfAsked();

  GameHost& host_;
  std::ostream& out_;
  std::ostream& err_;
  std::map<std::string, Command> commands_;
  bool paused_ = false;
  bool quitAsked_ = false;
};

}  // namespace app
