#pragma once
// How the headless driver reads a line: `#` starts a comment; words are separated by blanks;
// "double quotes" hold a word with blanks in it, such as the board's node names ("Item1 (3)");
// an open quote runs to the end of the line. Numbers in arguments are read here too.
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct DriverError {
  std::string message;
};

std::vector<std::string> CommandWords(std::string_view line);

// Parsers for command arguments; they throw DriverError naming the bad text.
int ParseInt(const std::string& text);
double ParseDouble(const std::string& text);  // finite; a leading '+' is allowed

}  // namespace app
