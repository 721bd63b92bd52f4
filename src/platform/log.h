#pragma once
// The engine log: three levels, echoed to stderr when asked, and the last lines kept for
// tests and the headless driver.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
  LogLevel level;
  std::string message;
};

class Log {
 public:
  static void Info(std::string_view message) { Write(LogLevel::Info, message); }
  static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
  static void Error(std::string_view message) { Write(LogLevel::Error, message); }
  static void Write(LogLevel level, std::string_view message);

  // Oldest first; at most the last `count` entries.
  static std::vector<LogEntry> Last(std::size_t count);
  static std::size_t Count();  // entries written since the last Clear
  static void Clear();
  // Also print to stderr every entry of `lowest` level or above.
  static void SetEcho(bool echo, LogLevel lowest = LogLevel::Info);

  static std::string_view LevelName(LogLevel level);
  static std::string Format(const LogEntry& entry);  // "error: message"
};

}  // namespace platform
