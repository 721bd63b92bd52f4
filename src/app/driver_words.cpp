/*
 * Splits a script line into words and reads numbers from them, throwing DriverError for bad ones.
 */
#include "app/driver_words.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "platform/number_text.h"

namespace app {

std::vector<std::string> CommandWords(std::string_view line) {
  // The comment is cut off before quotes are looked at, so a # ends the line inside quotes too.
  line = line.substr(0, line.find('#'));
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < line.size()) {
    if (std::isspace(static_cast<unsigned char>(line[i]))) {
      ++i;
      continue;
    }
    // A quote opens a quoted word only where a word begins; further in it is an ordinary
    // character.
    if (line[i] == '"') {
      std::size_t end = line.find('"', i + 1);
      if (end == std::string_view::npos) end = line.size();
      words.emplace_back(line.substr(i + 1, end - i - 1));
      i = std::min(end + 1, line.size());
      continue;
    }
    std::size_t end = i;
    while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end]))) ++end;
    words.emplace_back(line.substr(i, end - i));
    i = end;
  }
  return words;
}

int ParseInt(const std::string& text) {
  int v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // Trailing characters, as in "12a", and values too large for an int are refused alike.
  if (ec != std::errc() || end != text.data() + text.size()) throw DriverError{"not a whole number: " + text};
  return v;
}

double ParseDouble(const std::string& text) {
  double v = 0;
  const char* begin = text.data();
  if (!text.empty() && text[0] == '+') ++begin;
  auto [end, ec] = platform::ReadDouble(begin, text.data() + text.size(), v);
  // Refusing infinity and NaN lets callers rely on plain range checks.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v))
    throw DriverError{"not a number: " + text};
  return v;
}

}  // namespace app
