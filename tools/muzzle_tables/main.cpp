// muzzle-tables: the designer tables between their CSV source and the game's binary form.
//   schema TABLE                  the columns and their types
//   build TABLE IN.csv OUT.bytes  compile; OUT is replaced only by a whole, good table
//   dump TABLE IN.bytes           the CSV that build turns back into the same bytes
// Errors print one line to stderr and exit with status 2.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <system_error>

#include "config/table_catalog.h"
#include "muzzle_tables/level_checks.h"
#include "muzzle_tables/table_csv.h"
#include "platform/log.h"

namespace {

constexpr int Failed = 2;

int Fail(const std::string& message) {
  std::cerr << "muzzle-tables: " << message << '\n';
  return Failed;
}

int Usage() { return Fail("usage: muzzle-tables schema TABLE | build TABLE IN.csv OUT.bytes | dump TABLE IN.bytes"); }

std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

int Schema(const config::TableInfo& table) {
  for (const auto& field : table.fields) std::cout << field.name << ' ' << config::FieldKindName(field.kind) << '\n';
  return 0;
}

// Why `path` cannot be read as an input, or "".
std::string NotAnInput(const std::string& path) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return path + ": a folder, not a file";
  return {};
}

int Build(const config::TableInfo& table, const std::string& in, const std::string& out) {
  namespace fs = std::filesystem;
  std::error_code ignored;
  // The input is never touched: the same file as OUT (arguments swapped or repeated) is
  // refused, and OUT is replaced only by renaming a finished file over it.
  if (in == out || fs::equivalent(in, out, ignored))
    return Fail("build " + in + " " + out + ": IN and OUT are the same file; the order is IN.csv OUT.bytes");
  if (std::string why = NotAnInput(in); !why.empty()) return Fail(why);
  auto csv = ReadFile(in);
  if (!csv) return Fail(in + ": cannot read");
  std::string error;
  auto bytes = muzzle_tables::CompileCsv(table, *csv, in, error);
  if (!bytes) return Fail(error);
  // Playable but not as meant: said, and built all the same.
  const auto rows = table.ReadRows([&bytes](const std::string&) { return std::optional(*bytes); });
  for (const std::string& warning : muzzle_tables::LevelWarnings(table, rows))
    std::cerr << "muzzle-tables: " << in << ": warning: " << warning << '\n';
  std::string temporary = out + ".tmp";
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
    if (!file.flush()) {
      fs::remove(temporary, ignored);
      return Fail(out + ": cannot write");
    }
  }
  fs::rename(temporary, out, ignored);
  if (ignored) {
    fs::remove(temporary, ignored);
    return Fail(out + ": cannot write");
  }
  return 0;
}

int Dump(const config::TableInfo& table, const std::string& in) {
  if (std::string why = NotAnInput(in); !why.empty()) return Fail(why);
  auto raw = ReadFile(in);
  if (!raw) return Fail(in + ": cannot read");
  std::vector<std::uint8_t> bytes(raw->begin(), raw->end());
  platform::Log::Clear();
  auto rows = table.ReadRows([&bytes](const std::string&) { return std::optional(bytes); });
  std::cout << muzzle_tables::RowsToCsv(table, rows);
  // The game's reader logs what it could not read; a dump of a damaged file fails.
  int problems = 0;
  for (const auto& entry : platform::Log::Last(platform::Log::Count())) {
    if (entry.level == platform::LogLevel::Info) continue;
    std::cerr << "muzzle-tables: " << in << ": " << entry.message << '\n';
    ++problems;
  }
  return problems ? Failed : 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  std::string command = argv[1];
  const config::TableInfo* table = config::FindTable(argv[2]);
  if (!table) return Fail(std::string("unknown table ") + argv[2]);
  if (command == "schema" && argc == 3) return Schema(*table);
  if (command == "build" && argc == 5) return Build(*table, argv[3], argv[4]);
  if (command == "dump" && argc == 4) return Dump(*table, argv[3]);
  return Usage();
}
