#pragma once
// A component that writes every hook it receives, as "name:Hook", into a shared journal.
#include <functional>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/node.h"

namespace testing_support {

using Journal = std::vector<std::string>;

class Recorder : public platform::Component {
 public:
  explicit Recorder(Journal& journal, std::string name = {}) : journal_(journal), name_(std::move(name)) {}
  std::function<void()> onUpdate;  // runs inside Update, after it is journaled

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    Note("Update");
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* hook) { journal_.push_back((name_.empty() ? GetNode().Name() : name_) + ":" + hook); }
  Journal& journal_;
  std::string name_;
};

}  // namespace testing_support
