#pragma once
// An engine on a fresh data folder with fresh game singletons, and made-up tables where a
// test needs other numbers than the shipped ones. Tables not given come from the shipped
// resources.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "config/beans.h"
#include "config/field_def.h"
#include "config/table_writer.h"
#include "core/data_manager.h"
#include "core/event_manager.h"
#include "core/game_session.h"
#include "core/player_data.h"
#include "economy/game_tables.h"
#include "platform/engine.h"
#include "platform/resources.h"
#include "support/engine_fixture.h"

namespace economy_test {

using Row = std::vector<config::FieldValue>;

// A table file of `Table` from rows of values in column order.
template <class Table>
std::vector<std::uint8_t> TableFile(const std::vector<Row>& rows) {
  std::vector<std::vector<std::uint8_t>> encoded;
  for (const Row& row : rows) encoded.push_back(config::TableWriter::EncodeRow(Table::Fields, row));
  return config::TableWriter::EncodeTable(encoded);
}

inline std::string TablePath(std::string_view table) {
  return std::string(config::TablePathPrefix) + std::string(table);
}

// A gun: level, gold per second, base price, diamond price, growth per purchase.
inline Row Gun(int id, std::string secGold, std::string cost = "100", std::string diamondcost = "5",
               float costScale = 1.5f) {
  return {id,
          std::string("gun"),
          std::string("Gun ") + std::to_string(id),
          std::move(secGold),
          1,
          std::move(cost),
          std::move(diamondcost),
          costScale,
          8,
          10.0f,
          0.3f,
          1.0f,
          0.5f,
          100.0f,
          0,
          1.2f};
}

inline Row Task(int id, int type, int limit, std::string rewards) {
  return {id, std::string("task"), type, limit, std::move(rewards)};
}

inline Row Level(int id, int type, std::string reward = "1000", int rewarddiamond = 2) {
  return {id,
          std::string("Level ") + std::to_string(id),
          1,
          type,
          std::move(reward),
          rewarddiamond,
          10,
          20.0f,
          1,
          60,
          std::string("2,8,0"),
          0,
          0,
          40.0f,
          std::string("0,2"),
          std::string("0")};
}

class EconomyTest : public testing_support::EngineFixture {
 protected:
  EconomyTest() { core::GameSession::Reset(); }

  void TearDown() override {
    core::GameSession::Reset();  // no singleton outlives the test
    EngineFixture::TearDown();
  }

  // Made-up tables for this test, kept across Relaunch.
  void UseTables(std::map<std::string, std::vector<std::uint8_t>> files) {
    files_ = std::move(files);
    InstallTables();
  }

  // As after a real relaunch: the same data folder, a fresh engine and fresh singletons.
  void Relaunch() {
    core::GameSession::Reset();
    Reset();
    InstallTables();
  }

  template <class T>
  T& Module() {
    return core::DataManager::Instance().GetDataModule<T>();
  }

 private:
  void InstallTables() {
    if (files_.empty()) return;
    economy::GameTables::ReadFrom(
        [files = files_](const std::string& path) -> std::optional<std::vector<std::uint8_t>> {
          auto found = files.find(path);
          if (found != files.end()) return found->second;
          return platform::Engine::Current().GetResources().LoadBytes(path);
        });
  }

  std::map<std::string, std::vector<std::uint8_t>> files_;
};

// Records the payloads raised on one key, and their order among probes sharing `order`.
class EventProbe {
 public:
  explicit EventProbe(std::string_view key, std::vector<std::string>* order = nullptr) : key_(key), order_(order) {
    core::EventManager::Add(key_, core::EVENT(this, &EventProbe::On));
  }
  ~EventProbe() { core::EventManager::Remove(key_, core::EVENT(this, &EventProbe::On)); }
  EventProbe(const EventProbe&) = delete;
  EventProbe& operator=(const EventProbe&) = delete;

  std::vector<core::EventData> data;

 private:
  void On(const core::EventData& d) {
    data.push_back(d);
    if (order_) order_->push_back(key_);
  }
  std::string key_;
  std::vector<std::string>* order_;
};

}  // namespace economy_test
