#pragma once
// Hand-made table files: bytes appended in the table format, served by a loader.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "config/table_loader.h"

namespace config_test {

struct Bytes {
  std::vector<std::uint8_t> data;
  Bytes& Int(std::int64_t value, int size = 4) {
    for (int i = size - 1; i >= 0; --i)
      data.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> (8 * i)));
    return *this;
  }
  Bytes& Raw(std::initializer_list<int> bytes) {
    for (int b : bytes) data.push_back(static_cast<std::uint8_t>(b));
    return *this;
  }
  Bytes& Text(const std::string& text) {  // a string field with its length
    Int(static_cast<std::int64_t>(text.size() + 2), 2);
    data.insert(data.end(), text.begin(), text.end());
    return *this;
  }
  Bytes& Row() { return Int(0, 2); }  // the row length, which the reader ignores
};

// Serves files by resource path; anything else is missing.
inline config::TableLoader FixtureLoader(std::map<std::string, std::vector<std::uint8_t>> files) {
  return [files = std::move(files)](const std::string& path) -> std::optional<std::vector<std::uint8_t>> {
    auto found = files.find(path);
    if (found == files.end()) return std::nullopt;
    return found->second;
  };
}

}  // namespace config_test
