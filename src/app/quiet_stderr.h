#pragma once
// Holds back what libraries print straight to the terminal while they probe for a device
// (the sound libraries list every card they fail to open): while an object lives, file
// descriptor 2 goes to /dev/null; the game's own messages are written after it ends.
namespace app {

class QuietStderr {
 public:
  QuietStderr();
  ~QuietStderr();
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace app
