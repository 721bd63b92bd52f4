// The run's files: the timeline, the summary a designer reads first, the log's problems.
#include <fstream>

#include "sim/simulation.h"

namespace sim {

namespace {

// A zero wall time would divide by zero, so it is reported in words. With 3600 simulated seconds
// in 2 s the rate reads 1800.
std::string Rate(const Pace& pace) {
  if (pace.wallSeconds <= 0) return "not measured";
  char buf[96];
  std::snprintf(buf, sizeof buf, "%.0f simulated s per wall s (%.0f s in %.2f s)",
                pace.simulatedSeconds / pace.wallSeconds, pace.simulatedSeconds, pace.wallSeconds);
  return buf;
}

void WriteReached(std::ostream& out, const char* title, const std::vector<std::pair<int, double>>& reached) {
  out << title << ":\n";
  for (const auto& [value, time] : reached) out << "  " << value << "  " << Clock(time) << '\n';
}

}  // namespace

// Writes the three files into the output folder, creating it if needed and replacing files left by
// an earlier run. The inner blocks close the timeline and the log before the summary is begun.
void WriteOutputs(const SimOptions& options, const RunResult& r) {
  std::filesystem::create_directories(options.out);
  {
    std::ofstream csv(options.out / "timeline.csv");
    WriteTimeline(csv, r.rows);
  }
  {
    std::ofstream log(options.out / "log.txt");
    for (const std::string& line : r.problems) log << line << '\n';
  }
  std::ofstream out(options.out / "summary.txt");
  out << "policy " << PolicyName(options.policy) << ", seed " << options.seed << ", " << options.hours
      << " simulated hours, " << r.sessions << " sessions, " << Clock(r.playedSeconds) << " played\n\n";
  WriteReached(out, "gun level reached (level, time)", FirstReached(r.rows, &Row::gunLevel));
  WriteReached(out, "mission level reached (level, time)", FirstReached(r.rows, &Row::level));
  // Only while the game is open: away, the gold stands still until the return pays it.
  std::vector<bool> dryInPlay(r.rows.size());
  // A minute counts only when the row is in play and its flag is set; the index check leaves rows
  // beyond the end of the flags unmarked.
  for (std::size_t i = 0; i < r.rows.size(); ++i)
    dryInPlay[i] = r.rows[i].playing && i < r.nothingAffordable.size() && r.nothingAffordable[i];
  const Stretch dry = LongestStretch(r.rows, dryInPlay);
  out << "\nlongest stretch in play with nothing affordable: " << Clock(dry.length);
  // With no marked row the length is 0 and the start means nothing, so it is left out.
  if (dry.length > 0) out << " from " << Clock(dry.start);
  out << '\n';
  int won = 0, lost = 0;
  for (const BattleRecord& b : r.battles) (b.won ? won : lost)++;
  out << "battles: " << won << " won, " << lost << " lost\n";
  if (!r.rows.empty()) out << "at the end:\n  " << TimelineHeader << "\n  " << CsvLine(r.rows.back()) << '\n';
  // Without a board these lines are left out; other absent keys print as 0.
  if (r.lastState.contains("board"))
    out << "  board " << r.lastState["board"].dump() << ", battle gun " << r.lastState.value("curUseGunLevel", 0)
        << ", double income " << r.lastState.value("doubleIncomeTime", 0) << " s, auto-merge "
        << r.lastState.value("autoMergeTime", 0) << " s left\n";
  out << "\nstuck:" << (r.stuck.empty() ? " nowhere" : "") << '\n';
  for (const std::string& s : r.stuck) out << "  " << s << '\n';
  out << "walls:" << (r.walls.empty() ? " none" : "") << '\n';
  for (const Wall& w : r.walls) out << "  " << w.what << '\n';
  // Timings and memory depend on the machine, so runs with one seed can differ here. The line
  // counts cover the whole log, while log.txt stops at 1000 lines. Integer division rounds down:
  // 2047 KB prints as 1 MB.
  out << "\nrun figures (this machine):\n"
      << "  log: " << r.errorLines << " error lines, " << r.warningLines << " warning lines (log.txt)\n"
      << "  driver commands refused: " << r.refusals << '\n'
      << "  board play: " << Rate(r.board) << '\n'
      << "  battles: " << Rate(r.battle) << '\n'
      << "  wall time: " << r.wallSeconds << " s\n"
      << "  peak resident size: " << r.peakRssKbHour1 / 1024 << " MB at hour 1, " << r.peakRssKbEnd / 1024
      << " MB at the end\n"
      << "  data folder: " << r.dataBytes / 1024 << " KB\n";
}

}  // namespace sim
