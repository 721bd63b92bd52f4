/*
 * Turns the program's arguments into one CommandLine, or into the message of the first error.
 * ParseCommandLine walks the words once, checks each value as it meets it, and settles the mode
 * and the default data folder only after the last word. Nothing is printed and no folder is
 * created here; the caller acts on the result.
 */
#include "app/command_line.h"

#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <system_error>

namespace app {

std::filesystem::path DefaultDataDir() {
  // A variable that is set but empty counts as unset, here and for HOME; otherwise the result
  // would be a path relative to the current folder.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "muzzle-run";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "muzzle-run";
  return std::filesystem::current_path() / "muzzle-run-data";
}

// The data folder is worked out at the time of the call, so the text shows the path that this
// user's environment really gives.
std::string Usage() {
  return "usage: muzzle [OPTIONS]\n"
         "  (no mode)              play in a window; progress is kept in the data folder\n"
         "  --headless             play through the driver: commands from --script FILE or stdin\n"
         "  --screenshot OUT.png   run offscreen (the --script, if any), then write one picture\n"
         "  --script FILE          the driver commands to run\n"
         "  --data-dir DIR         the data folder (the window's default: " +
         DefaultDataDir().string() +
         ";\n"
         "                         --headless and --screenshot use a fresh temporary one)\n"
         "  --resources DIR        look for resources in DIR first (may repeat)\n"
         "  --seed N               the random seed\n"
         "  --tuning-url URL       fetch the remote tuning from URL (the window's default: the build\n"
         "                         setting; --headless and --screenshot fetch nothing without it)\n"
         "  --feedback-url URL     send the rating panel's feedback to URL (defaults as --tuning-url)\n"
         "  --help                 this text\n";
}

// Parsing goes on after --help, so a bad option later in the line still gives an error instead of
// the help text.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine out;
  bool headless = false;
  auto fail = [](std::string message) { return ParseResult{std::nullopt, std::move(message)}; };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next word and moves i past it, so the loop does not read it again as an option. It
    // fails only at the end of the line: in "--script --headless" the second word is taken as the
    // file name.
    auto value = [&](std::string& into) -> bool {
      if (i + 1 >= args.size()) return false;
      into = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      out.help = true;
    } else if (a == "--headless") {
      headless = true;
    } else if (a == "--data-dir") {
      if (!value(v) || v.empty()) return fail("--data-dir needs a folder");
      out.dataDir = v;
      out.dataDirGiven = true;
    } else if (a == "--resources") {
      if (!value(v) || v.empty()) return fail("--resources needs a folder");
      if (!std::filesystem::is_directory(v)) return fail("--resources " + v + ": no such folder");
      out.resourceDirs.emplace_back(v);
    } else if (a == "--seed") {
      if (!value(v)) return fail("--seed needs a number");
      // Both tests are needed. ec catches text with no leading digit, such as "-1" for this
      // unsigned type, and numbers too large for 64 bits; the end test catches "12x", where
      // reading stops at the x with no error.
      auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out.seed);
      if (ec != std::errc() || end != v.data() + v.size()) return fail("--seed " + v + ": not a whole number");
      out.seedGiven = true;
    } else if (a == "--script") {
      if (!value(v) || v.empty()) return fail("--script needs a file");
      // Any readable input will do: a pipe, /dev/null or /dev/stdin as well as a file.
      std::error_code ec;
      // This overload reports a failure through ec instead of throwing, so a bad path ends in a
      // one-line message.
      const auto status = std::filesystem::status(v, ec);
      if (!std::filesystem::exists(status)) return fail("--script " + v + ": no such file");
      if (std::filesystem::is_directory(status)) return fail("--script " + v + ": a folder, not a file");
      // Asks for read permission without opening the input, since opening a named pipe could wait
      // for a writer.
      if (::access(v.c_str(), R_OK) != 0) return fail("--script " + v + ": cannot be read");
      out.script = v;
    } else if (a == "--tuning-url") {
      if (!value(v) || v.empty()) return fail("--tuning-url needs an address");
      out.tuningUrl = v;
    } else if (a == "--feedback-url") {
      if (!value(v) || v.empty()) return fail("--feedback-url needs an address");
      out.feedbackUrl = v;
    } else if (a == "--screenshot") {
      if (!value(v) || v.empty()) return fail("--screenshot needs an output file");
      out.screenshot = v;
    } else {
      return fail("unknown option " + a);
    }
  }
  // A picture is taken offscreen already; with --headless it would be silently dropped.
  if (headless && !out.screenshot.empty()) return fail("--screenshot and --headless cannot be used together");
  // At most one of the two can be set by now; with neither, the mode stays Window.
  if (!out.screenshot.empty())
    out.mode = RunMode::Screenshot;
  else if (headless)
    out.mode = RunMode::Headless;
  // dataDirGiven stays false here, which lets the caller tell this default from a folder the user
  // chose.
  if (out.dataDir.empty()) out.dataDir = DefaultDataDir();
  return {std::move(out), {}};
}

}  // namespace app
