#pragma once
// Built-in scenes, registered in code by name; the build index is the order of
// registration. Loading replaces the active scene at the end of a frame: the old scene's
// nodes are destroyed with their hooks, the persistent scene's nodes stay.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene.h"

namespace platform {

class Lifecycle;
class Node;

// An asynchronous scene load. Progress rises to 0.9 while the scene is read; while
// allowSceneActivation is false it holds there; activation sets 1.0 and isDone.
class AsyncOperation {
 public:
  float Progress() const { return progress_; }
  bool IsDone() const { return done_; }
  bool allowSceneActivation = true;
  // Runs once the scene is active (at once if it already is).
  void OnCompleted(std::function<void()> action);

 private:
  friend class SceneManager;
  std::string sceneName_;
  float progress_ = 0;
  bool done_ = false;
  std::vector<std::function<void()>> completed_;
};

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;

  explicit SceneManager(Lifecycle& lifecycle);
  ~SceneManager();

  void Register(std::string name, Builder builder);
  int SceneCount() const { return static_cast<int>(registry_.size()); }
  std::string SceneName(int buildIndex) const;
  bool Has(std::string_view name) const;

  Scene& ActiveScene() { return *active_; }
  Scene& PersistentScene() { return *persistent_; }

  // Both replace the scene at the end of the current frame; an unknown name logs an error
  // and returns null.
  std::shared_ptr<AsyncOperation> LoadScene(std::string_view name);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  // Replaces the active scene at once, outside the frame loop: how a launch enters its
  // first scene before the first frame. False when the name is unknown.
  bool LoadSceneNow(std::string_view name);
  // Activates at once, outside the frame loop, the first load when it is ready and allowed
  // (a LoadScene asked for while the first scene was built): how a launch scene that moves
  // straight on hands over before the first frame. False when there is none.
  bool ActivateReadyNow();
  // Frames a load takes to reach 0.9.
  void SetLoadFrames(int frames) { loadFrames_ = frames < 1 ? 1 : frames; }

  // Moves the node's root into the persistent scene.
  void DontDestroyOnLoad(Node& node);

  // End of frame: advances loads and activates one that is ready.
  void EndOfFrame();
  // Destroys every scene's nodes, the persistent ones included.
  void UnloadAll();

 private:
  struct Entry {
    std::string name;
    Builder builder;
  };
  const Entry* Lookup(std::string_view name) const;
  void Activate(AsyncOperation& op);

  Lifecycle& lifecycle_;
  std::vector<Entry> registry_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  std::vector<std::shared_ptr<AsyncOperation>> loading_;
  int loadFrames_ = 6;
};

}  // namespace platform
