/*
 * Keeps the registry of scene builders, the active and persistent scenes, and a queue of loads. An
 * asynchronous load only joins the queue; EndOfFrame raises its progress and hands the front one
 * to Activate, which swaps the scenes. LoadSceneNow and ActivateReadyNow reach Activate without
 * waiting for a frame's end, and then flush the destroyed nodes themselves.
 */
#include "platform/scene_manager.h"

#include <algorithm>

#include "platform/guarded.h"
#include "platform/lifecycle.h"
#include "platform/log.h"
#include "platform/node.h"

namespace platform {

void AsyncOperation::OnCompleted(std::function<void()> action) {
  if (!action) return;
  if (done_) {
    Guarded("scene " + sceneName_, "load completion", action);
    return;
  }
  completed_.push_back(std::move(action));
}

SceneManager::SceneManager(Lifecycle& lifecycle)
    : lifecycle_(lifecycle),
      active_(std::make_unique<Scene>("", -1)),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {}

SceneManager::~SceneManager() { UnloadAll(); }

void SceneManager::Register(std::string name, Builder builder) {
  for (auto& e : registry_)
    if (e.name == name) {
      // A repeated name gets the new builder but keeps its build index.
      e.builder = std::move(builder);
      return;
    }
  registry_.push_back({std::move(name), std::move(builder)});
}

std::string SceneManager::SceneName(int buildIndex) const {
  if (buildIndex < 0 || buildIndex >= SceneCount()) return {};
  return registry_[static_cast<std::size_t>(buildIndex)].name;
}

bool SceneManager::Has(std::string_view name) const { return Lookup(name) != nullptr; }

const SceneManager::Entry* SceneManager::Lookup(std::string_view name) const {
  for (auto& e : registry_)
    if (e.name == name) return &e;
  return nullptr;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadScene(std::string_view name) {
  auto op = LoadSceneAsync(name);
  if (op) op->progress_ = 0.9f;  // ready at the end of this frame
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  if (!Lookup(name)) {
    Log::Error("Scene '" + std::string(name) + "' couldn't be loaded: it is not registered");
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  op->sceneName_ = std::string(name);
  loading_.push_back(op);
  return op;
}

bool SceneManager::LoadSceneNow(std::string_view name) {
  if (!Lookup(name)) {
    Log::Error("Scene '" + std::string(name) + "' couldn't be loaded: it is not registered");
    return false;
  }
  AsyncOperation op;
  op.sceneName_ = std::string(name);
  Activate(op);
  lifecycle_.FlushDestroyed();
  return true;
}

bool SceneManager::ActivateReadyNow() {
  if (loading_.empty()) return false;
  // Only the front load is looked at, so one held back by allowSceneActivation also holds those
  // behind it.
  auto first = loading_.front();
  if (first->progress_ < 0.9f - 1e-6f || !first->allowSceneActivation) return false;
  loading_.erase(loading_.begin());
  Activate(*first);
  lifecycle_.FlushDestroyed();
  return true;
}

// Whole trees move, never a lone child: the root changes owner, then every node below it is
// pointed at the persistent scene.
void SceneManager::DontDestroyOnLoad(Node& node) {
  Node* root = node.Root();
  if (root->GetScene() == persistent_.get()) return;
  Scene* from = root->GetScene();
  auto& list = from->roots_;
  auto it = std::find_if(list.begin(), list.end(), [root](const auto& p) { return p.get() == root; });
  if (it == list.end()) return;
  persistent_->roots_.push_back(std::move(*it));
  list.erase(it);
  std::vector<Node*> stack{root};
  while (!stack.empty()) {
    Node* n = stack.back();
    stack.pop_back();
    n->scene_ = persistent_.get();
    for (std::size_t i = 0; i < n->ChildCount(); ++i) stack.push_back(n->Child(i));
  }
}

void SceneManager::EndOfFrame() {
  if (loading_.empty()) return;
  // With 6 load frames the step is 0.15, so a load from 0 is ready at its sixth frame end. The
  // additions round, hence the small tolerance in the test below.
  const float step = 0.9f / static_cast<float>(loadFrames_);
  for (auto& op : loading_) op->progress_ = std::min(0.9f, op->progress_ + step);
  // Loads activate one per frame, in the order asked.
  auto& first = loading_.front();
  if (first->progress_ >= 0.9f - 1e-6f && first->allowSceneActivation) {
    // Copied because first refers into the queue, and the erase would leave it naming another load
    // or none.
    auto op = first;
    loading_.erase(loading_.begin());
    Activate(*op);
  }
}

void SceneManager::Activate(AsyncOperation& op) {
  const Entry* entry = Lookup(op.sceneName_);
  // The build index is the entry's position in the registry: the third scene registered gets 2.
  // Callers have looked the name up already, and entries are never removed, so the lookup finds
  // one.
  int index = static_cast<int>(entry - registry_.data());
  lifecycle_.DestroyScene(*active_);
  active_ = std::make_unique<Scene>(entry->name, index);
  Builder builder = entry->builder;  // the builder may register scenes
  lifecycle_.BeginBatch();
  Guarded("scene " + op.sceneName_, "build", [&] { builder(*active_); });
  lifecycle_.EndBatch();
  op.progress_ = 1.0f;
  op.done_ = true;
  // The list is taken out and done_ is set first, so an action that calls OnCompleted again has
  // its new action run at once instead of growing the list being walked.
  auto actions = std::move(op.completed_);
  for (auto& a : actions) Guarded("scene " + op.sceneName_, "load completion", a);
}

void SceneManager::UnloadAll() {
  // Loads still queued are dropped, and their completion actions never run.
  loading_.clear();
  lifecycle_.DestroyScene(*active_);
  lifecycle_.DestroyScene(*persistent_);
  lifecycle_.FlushDestroyed();
}

}  // namespace platform
