#pragma once
// A loaded scene: the roots it owns. The persistent scene holds the nodes kept alive
// across scene loads.
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Node;

class Scene {
 public:
  Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }
  int BuildIndex() const { return buildIndex_; }
  std::size_t RootCount() const { return roots_.size(); }
  Node* Root(std::size_t index) const { return roots_[index].get(); }
  Node* FindRoot(const std::string& name) const;

 private:
  friend class Node;
  friend class Lifecycle;
  friend class SceneManager;
  std::string name_;
  int buildIndex_;
  std::vector<std::unique_ptr<Node>> roots_;
};

}  // namespace platform
