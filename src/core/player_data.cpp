/*
 * Passes ints and strings straight to the engine's preferences store and lays doubles and time
 * stamps over its string type. A write formats the value as text. A read checks the stored type,
 * parses the whole text, tests the range, and falls back to the caller's default as soon as one
 * step fails. An absent key falls back silently, while a wrong type or bad text is logged.
 */
#include "core/player_data.h"

#include <charconv>
#include <cmath>

#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/number_text.h"
#include "platform/prefs.h"

namespace core {

namespace {

platform::Prefs& Store() { return platform::Engine::Current().GetPrefs(); }

std::string_view Trim(std::string_view text) {
  constexpr std::string_view Blank = " \t\r\n";
  auto first = text.find_first_not_of(Blank);
  // All-blank text has to leave here, since substr throws when its start is npos.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(Blank) - first + 1);
}

// The stored text of `key`, or nothing when the key is absent; a key of another type is
// reported, since only this facade writes these keys and it writes text.
std::optional<std::string> StoredText(std::string_view key, std::string_view what) {
  switch (Store().TypeOf(key)) {
    case platform::Prefs::Type::None: return std::nullopt;
    case platform::Prefs::Type::String: return Store().GetString(key);
    default:
      platform::Log::Error("PlayerData: '" + std::string(key) + "' is not stored as " + std::string(what) +
                           " text; using the default");
      return std::nullopt;
  }
}

void ReportUnparsable(std::string_view key, std::string_view text, std::string_view what) {
  platform::Log::Error("PlayerData: '" + std::string(key) + "' holds \"" + std::string(text) + "\", not " +
                       std::string(what) + "; using the default");
}

}  // namespace

void PlayerData::SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
int PlayerData::GetInt(std::string_view key, int value) { return Store().GetInt(key, value); }
void PlayerData::SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
std::string PlayerData::GetString(std::string_view key) { return Store().GetString(key, ""); }
std::string PlayerData::GetString(std::string_view key, std::string_view defalut) {
  return Store().GetString(key, defalut);
}
bool PlayerData::HasKey(std::string_view key) { return Store().HasKey(key); }
void PlayerData::DeleteKey(std::string_view key) { Store().DeleteKey(key); }

std::string PlayerData::FormatDouble(double v) {
  // Room to spare: a sign, 15 digits, a point and a three-digit exponent, as in
  // "-1.23456789012345E-308", take 22 characters.
  char buffer[40];
  auto [end, ec] = platform::WriteDouble(buffer, buffer + sizeof buffer, v, platform::NumberForm::General, 15);
  // A failed write yields empty text, which ParseDouble turns down.
  std::string text(buffer, ec == std::errc() ? end : buffer);
  // The general form writes "1.5e+20"; the stored form uses a capital E.
  for (char& c : text)
    if (c == 'e') c = 'E';
  return text;
}

std::optional<double> PlayerData::ParseDouble(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  auto [end, ec] = platform::ReadDouble(text.data(), text.data() + text.size(), value);
  // The number must reach the end of the trimmed text, so "12abc" is refused instead of being read
  // as 12.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<std::int64_t> PlayerData::ParseTicks(std::string_view text) {
  text = Trim(text);
  // std::from_chars takes a minus sign but no plus, so " +42 " is cut down to "42" before parsing.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  std::int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // "12.5" stops at the point and is refused, and a number too large for 64 bits comes back with
  // an error code.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

void PlayerData::SetDouble(std::string_view key, double v) { Store().SetString(key, FormatDouble(v)); }

double PlayerData::GetDouble(std::string_view key, double v) {
  // The default takes the same round trip as a stored value, so a caller gets the same number
  // before and after saving it: 0.30000000000000004 becomes 0.3. If the text cannot be parsed
  // back, v is used as it is.
  const double fallback = ParseDouble(FormatDouble(v)).value_or(v);
  auto text = StoredText(key, "decimal");
  if (!text) return fallback;
  // A NaN or infinite amount would make every price affordable, and be written back.
  if (auto parsed = ParseDouble(*text); parsed && std::isfinite(*parsed)) return *parsed;
  ReportUnparsable(key, *text, "a finite number");
  return fallback;
}

void PlayerData::SetTimeStamp(std::string_view key, std::int64_t ticks) {
  Store().SetString(key, std::to_string(ticks));
}

std::int64_t PlayerData::GetTimeStamp(std::string_view key, std::int64_t defaultTicks) {
  auto text = StoredText(key, "time stamp");
  if (!text) return defaultTicks;
  // Both ends of the range are accepted. "-1" parses but lies outside it, so it is reported and
  // replaced like unreadable text.
  if (auto parsed = ParseTicks(*text); parsed && *parsed >= 0 && *parsed <= platform::MaxClockTicks) return *parsed;
  ReportUnparsable(key, *text, "a time stamp");
  return defaultTicks;
}

}  // namespace core
