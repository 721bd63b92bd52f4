#include "platform/log.h"

#include <algorithm>
#include <iostream>
#include <mutex>
#include <vector>

namespace platform {
namespace {

constexpr std::size_t Kept = 4096;
// Room each kept line has from the start: a line this long or shorter is logged without
// allocating, so a frame that logs an ordinary line does not reach the heap.
constexpr std::size_t LineRoom = 96;

struct LogState {
  std::mutex mutex;  // the download cache logs from worker threads
  // A ring of Kept lines, the oldest at `first`; a new line takes over the oldest one's
  // memory once the ring is full.
  std::vector<LogEntry> entries;
  std::size_t first = 0;
  std::size_t size = 0;
  std::size_t count = 0;
  bool echo = false;
  LogLevel echoFrom = LogLevel::Info;

  LogState() : entries(Kept) {
    for (LogEntry& e : entries) e.message.reserve(LineRoom);
  }
  LogEntry& At(std::size_t i) { return entries[(first + i) % Kept]; }
};

LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  LogEntry* slot = nullptr;
  if (s.size < Kept) {
    slot = &s.At(s.size++);
  } else {
    slot = &s.At(0);
    s.first = (s.first + 1) % Kept;
  }
  slot->level = level;
  slot->message.assign(message);
  ++s.count;
  if (s.echo && level >= s.echoFrom) std::cerr << Format(*slot) << '\n';
}

std::vector<LogEntry> Log::Last(std::size_t count) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  const std::size_t n = std::min(count, s.size);
  std::vector<LogEntry> last;
  last.reserve(n);
  for (std::size_t i = s.size - n; i < s.size; ++i) last.push_back(s.At(i));
  return last;
}

std::size_t Log::Count() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  return s.count;
}

void Log::Clear() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.first = s.size = 0;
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
