#include "platform/log.h"

#include <deque>
#include <iostream>
#include <mutex>

namespace platform {
namespace {

constexpr std::size_t Kept = 4096;

struct LogState {
  std::mutex mutex;  // the download cache logs from worker threads
  std::deque<LogEntry> entries;
  std::size_t count = 0;
  bool echo = false;
  LogLevel echoFrom = LogLevel::Info;
};

LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.entries.size() == Kept) s.entries.pop_front();
  s.entries.push_back({level, std::string(message)});
  ++s.count;
  if (s.echo && level >= s.echoFrom) std::cerr << Format(s.entries.back()) << '\n';
}

std::vector<LogEntry> Log::Last(std::size_t count) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  std::size_t n = std::min(count, s.entries.size());
  return {s.entries.end() - static_cast<std::ptrdiff_t>(n), s.entries.end()};
}

std::size_t Log::Count() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  return s.count;
}

void Log::Clear() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.entries.clear();
  s.count = 0;
}

void Log::SetEcho(bool echo, LogLevel lowest) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.echo = echo;
  s.echoFrom = lowest;
}

std::string_view Log::LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

std::string Log::Format(const LogEntry& entry) {
  std::string out(LevelName(entry.level));
  out += ": ";
  out += entry.message;
  return out;
}

}  // namespace platform
