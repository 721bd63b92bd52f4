#pragma once
// A table read once into its rows in file order and a map from key to row. A later row
// with the same key replaces the earlier one in the map; both stay in the list.
#include <algorithm>
#include <cassert>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "config/local_bean.h"
#include "config/table_loader.h"
#include "platform/log.h"

namespace config {

template <class T, class K>
class LocalModel {
 public:
  LocalModel(const LocalModel&) = delete;
  LocalModel& operator=(const LocalModel&) = delete;
  virtual ~LocalModel() = default;

  const std::vector<T>& GetAllElement() const { return beans_; }

  // The row of `key`, or null with a warning.
  const T* GetElementById(const K& key) const {
    auto found = beansMap_.find(key);
    if (found != beansMap_.end()) return found->second;
    platform::Log::Warning(typeName_ + " find element Error key = " + std::to_string(key));
    return nullptr;
  }

 protected:
  explicit LocalModel(std::string typeName) : typeName_(std::move(typeName)) {}

  virtual std::unique_ptr<BeanBuilder> GetBuilder() const = 0;
  virtual K GetBeanKey(const T& bean) const = 0;
  virtual void ArrangeElements() {
    for (const T& bean : beans_) beansMap_[GetBeanKey(bean)] = &bean;
  }

  // Called from the concrete table's constructor, where the virtual operations are its own.
  // A missing file leaves the table empty; a damaged one keeps the rows before the fault.
  void Load(const TableLoader& loader) {
    beans_.clear();
    beansMap_.clear();
    ReadFromFile(loader);
    ArrangeElements();
  }

 private:
  void ReadFromFile(const TableLoader& loader) {
    auto builder = GetBuilder();
    std::string path = TablePathPrefix + builder->GetFilename();
    try {
      auto bytes = loader(path);
      if (!bytes) {
        platform::Log::Error("Config file:" + path + " not Find");
        return;
      }
      std::span<const std::uint8_t> raws(*bytes);
      int count = GetElementCount(raws);
      // Never trust the count for memory: every row takes at least its two length bytes.
      beans_.reserve(static_cast<std::size_t>(std::max(0, std::min<int>(count, static_cast<int>(raws.size() / 2)))));
      int position = 4;
      for (int i = 0; i < count; ++i) {
        std::unique_ptr<LocalBean> bean = builder->createBean();
        T* row = dynamic_cast<T*>(bean.get());
        assert(row && "GetBuilder must return a row of the table's own class");
        position = row->readFromBytes(raws, position);
        if (position < 0) platform::Log::Error("read resource file failed :: " + path);
        beans_.push_back(std::move(*row));
      }
    } catch (const std::exception& e) {
      platform::Log::Error(path + ": " + e.what());
    }
  }

  static int GetElementCount(std::span<const std::uint8_t> raws) {
    if (raws.size() < 4)
      throw TableReadError("the row count needs 4 bytes, the data has " + std::to_string(raws.size()));
    return static_cast<std::int32_t>(std::uint32_t{raws[0]} << 24 | std::uint32_t{raws[1]} << 16 |
                                     std::uint32_t{raws[2]} << 8 | std::uint32_t{raws[3]});
  }

  std::string typeName_;
  std::vector<T> beans_;
  std::unordered_map<K, const T*> beansMap_;
};

}  // namespace config
