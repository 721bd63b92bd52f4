#pragma once
// The preferences store: int, float and string values by key, kept across launches in one
// SQLite database. Reads come from memory; every change is on disk before it returns.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class Prefs {
 public:
  enum class Type { None, Int, Float, String };

  // Opens (or creates) the database at `file`, creating its folders. A damaged database is
  // moved aside to "<file>.corrupt-<time>" with one error logged, and a fresh one is used;
  // when no database can be had at all the store runs in memory only. Never throws.
  // The store holds the file exclusively until destroyed: one Prefs per file at a time (a
  // second one on the same file logs an error and keeps its values in memory only).
  explicit Prefs(std::filesystem::path file);
  ~Prefs();
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;

  // A key stored under another type reads as `defaultValue`, as an absent one does.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

  // A set replaces the key whatever its former type. A failed disk write logs one error and
  // keeps the new value for the rest of the run.
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;
  Type TypeOf(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  std::vector<std::string> Keys() const;  // sorted

 private:
  using Value = std::variant<int, float, std::string>;

  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  using Map = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

  template <typename T>
  const T* Find(std::string_view key) const;
  void Store(std::string_view key, Value value);

  struct OpenResult;
  OpenResult Open(const std::string& path);  // loads every row into values_
  int Prepare();
  int Load();
  void OpenInMemory();  // last resort: the run goes on, nothing is saved
  void Close();
  void Write(sqlite3_stmt* statement, std::string_view key, std::string_view what);

  std::filesystem::path file_;
  Map values_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
};

}  // namespace platform
