#pragma once
// Keys and axes as the front end reports them, for development tools (a phone has neither).
// Keys go by their lower-case name ("q", "space", "left"); a key pressed during a frame
// reads as down until that frame ends. Axes are numbers the front end sets ("Horizontal",
// "Vertical" from -1 to 1; "Mouse X", "Mouse Y" the pointer's motion of the frame).
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine.h"

namespace platform {

class Input final : public EngineService {
 public:
  explicit Input(Engine&) {}

  void SetKey(std::string_view key, bool held);
  bool GetKey(std::string_view key) const;
  bool GetKeyDown(std::string_view key) const;
  void SetAxis(std::string_view axis, float value);
  float GetAxis(std::string_view axis) const;

  // The frame is over: keys pressed in it are no longer new, and the mouse axes rest.
  void EndOfFrame() override;

 private:
  struct Key {
    std::string name;
    bool held = false;
    bool down = false;
  };
  struct Axis {
    std::string name;
    float value = 0;
  };
  Key* FindKey(std::string_view key);
  const Key* FindKey(std::string_view key) const;
  std::vector<Key> keys_;
  std::vector<Axis> axes_;
};

}  // namespace platform
