#pragma once
// The registry of data modules: each is created and initialised on its first request and
// kept for the game. Iteration (the fan-outs) follows the order of first request.
#include <cassert>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/data_module.h"
#include "core/singleton_self.h"
#include "core/type_name.h"

namespace core {

class DataManager : public SingletonSelf<DataManager> {
 public:
  // A module whose Init requests itself again gets the same, half-initialised object;
  // Init is not run a second time (that would recurse without end).
  template <class T>
  T& GetDataModule() {
    Entry& entry = FindOrCreate(TypeName<T>(), [] { return std::make_unique<T>(); });
    T* module = dynamic_cast<T*>(entry.module.get());
    assert(module && "two module types share one class name: rename one so registry keys differ");
    if (!module->isInit && !entry.initializing) {
      entry.initializing = true;
      module->Init();
      module->isInit = true;
      entry.initializing = false;
    }
    return *module;
  }

  void OnUpdateSec();
  void OnPause(bool state);
  std::size_t ModuleCount() const { return datas.size(); }

 private:
  struct Entry {
    std::string name;
    std::unique_ptr<DataModule> module;
    bool initializing = false;
  };
  template <class Make>
  Entry& FindOrCreate(const std::string& name, Make make) {
    for (auto& entry : datas)
      if (entry->name == name) return *entry;
    datas.push_back(std::make_unique<Entry>(Entry{name, make(), false}));
    return *datas.back();
  }

  // Entries are held by pointer: an Init that requests another module must not see its
  // own entry move.
  std::vector<std::unique_ptr<Entry>> datas;
};

}  // namespace core
