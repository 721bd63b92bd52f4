// The driver's command reader on any line: it splits and parses or says why, and a word it
// returns holds no blank unless it was quoted, and no comment.
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/driver_words.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string line(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> words = app::CommandWords(line);
  const bool quoted = line.find('"') != std::string::npos;
  for (const std::string& word : words) {
    if (word.find('#') != std::string::npos) std::abort();
    if (!quoted)
      for (char c : word)
        if (std::isspace(static_cast<unsigned char>(c))) std::abort();
    try {
      app::ParseInt(word);
    } catch (const app::DriverError&) {
    }
    try {
      if (!std::isfinite(app::ParseDouble(word))) std::abort();
    } catch (const app::DriverError&) {
    }
  }
  return 0;
}
