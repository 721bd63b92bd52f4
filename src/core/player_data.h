#pragma once
// The game's view of the preferences store, one key space for all progress. Adds two
// encodings on top of the store's int and string:
//   double     - decimal text, general format, 15 significant digits, exponent form for
//                large and small magnitudes ("1.5E+20", "1E-05"), '.' as separator
//                whatever the locale;
//   time stamp - local clock ticks (100 ns since 0001-01-01) as decimal text.
// A stored double or time stamp that is not such text reads as the default, with one
// error naming the key: a damaged value never stops the game.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace core {

class PlayerData {
 public:
  static void SetInt(std::string_view key, int value);
  static int GetInt(std::string_view key, int value);
  static void SetString(std::string_view key, std::string_view value);
  static std::string GetString(std::string_view key);
  static std::string GetString(std::string_view key, std::string_view defalut);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);

  static void SetDouble(std::string_view key, double v);
  // Absent: the default as its decimal text, parsed back (so rounded to 15 digits).
  static double GetDouble(std::string_view key, double v);

  static void SetTimeStamp(std::string_view key, std::int64_t ticks);
  static std::int64_t GetTimeStamp(std::string_view key, std::int64_t defaultTicks);

  // The encodings themselves.
  static std::string FormatDouble(double v);
  static std::optional<double> ParseDouble(std::string_view text);
  static std::optional<std::int64_t> ParseTicks(std::string_view text);
};

}  // namespace core
