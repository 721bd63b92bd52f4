// muzzle-sim: the balance simulator. The real game, headless on the simulated clock, played
// by a bot through the driver's inputs for simulated days; the curves and a summary go to
// the output folder.
#include <charconv>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "sim/simulation.h"

namespace {

// The ten levels, six losses and 30 minutes repeat the defaults in WallRules, so a change there
// must be made here too.
constexpr const char* Usage =
    "usage: muzzle-sim --hours H --policy greedy|casual|idle --seed N [--resources DIR]... --out DIR [--guard] "
    "[--trace]\n"
    "  --guard   exit with status 3 when a wall is found (a level among the first ten lost\n"
    "            six times in a row, or income not rising for 30 minutes of play)\n"
    "  --trace   print every command the bot gives and the game's reply to stderr\n";

// Returns false so that Parse can report and give up in one statement.
bool Fail(const std::string& message) {
  std::cerr << "muzzle-sim: " << message << '\n' << Usage;
  return false;
}

// Reads the options left to right and stops at the first bad one, so o may be left half filled. A
// repeated value overrides the earlier one, but each --resources adds a folder.
bool Parse(const std::vector<std::string>& args, sim::SimOptions& o, bool& guard) {
  bool hours = false, policy = false, out = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--guard" || a == "--trace") {
      (a == "--guard" ? guard : o.trace) = true;
      continue;
    }
    // The two flags are dealt with above because from here on each option takes the next argument,
    // whatever it looks like.
    if (i + 1 >= args.size()) return Fail(a + " needs a value");
    const std::string& v = args[++i];
    if (a == "--hours") {
      char* end = nullptr;
      o.hours = std::strtod(v.c_str(), &end);
      // Refuses empty text, trailing characters as in 12h, and anything over 8760 hours; the
      // negated comparison also catches NaN.
      if (end == v.c_str() || *end || !(o.hours > 0) || o.hours > 24 * 365) return Fail("bad --hours " + v);
      hours = true;
    } else if (a == "--policy") {
      auto p = sim::PolicyNamed(v);
      if (!p) return Fail("unknown --policy " + v);
      o.policy = *p;
      policy = true;
    } else if (a == "--seed") {
      auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), o.seed);
      if (ec != std::errc() || end != v.data() + v.size()) return Fail("bad --seed " + v);
    } else if (a == "--resources") {
      o.resourceDirs.emplace_back(v);
    } else if (a == "--out") {
      o.out = v;
      out = true;
    } else {
      return Fail("unknown option " + a);
    }
  }
  if (!hours || !policy || !out) return Fail("--hours, --policy and --out are needed");
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    std::cout << Usage;
    return 0;
  }
  sim::SimOptions options;
  bool guard = false;
  if (!Parse(args, options, guard)) return 2;
  std::error_code ec;
  // Must come before the Simulation is built, which creates the folder again. A missing folder is
  // no error, and ec keeps other failures from throwing.
  std::filesystem::remove_all(options.out / "data", ec);  // every run starts as a new player
  try {
    sim::Simulation simulation(options);
    const sim::RunResult result = simulation.Run();
    // Files are written before the exit status is chosen, so a run that ends with 3 still leaves
    // its outputs.
    sim::WriteOutputs(options, result);
    for (const std::string& s : result.stuck) std::cerr << "muzzle-sim: stuck " << s << '\n';
    for (const sim::Wall& w : result.walls) std::cerr << "muzzle-sim: wall: " << w.what << '\n';
    std::cout << "muzzle-sim: " << result.rows.size() << " rows in " << (options.out / "timeline.csv").string()
              << ", summary in " << (options.out / "summary.txt").string() << '\n';
    return guard && !result.walls.empty() ? 3 : 0;
  } catch (const std::exception& e) {
    std::cerr << "muzzle-sim: " << e.what() << '\n';
    return 1;
  }
}
