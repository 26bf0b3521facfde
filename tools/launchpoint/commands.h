// The launchpoint commands: new-link, take, day, demo, parms, show.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace tbk::launchpoint {

namespace fs = std::filesystem;

struct NewLinkOptions {
  std::string club;
  bool restart = false;
  int members = 0;
  std::uint64_t seed = 1;
  long date = 0;  // the day the files carry
};
struct DayOptions {
  long date = 0;
  int flights = -1;
  std::optional<std::uint64_t> seed;
  bool quirks = false;  // also a struck-out record, a "T" entry, an unstamped "L" entry
};
struct DemoOptions {
  std::string club;
  int members = 60;
  int years = 1;
  long until = 0;
  std::uint64_t seed = 1;
};

// The exit status of a take (or a day that ran one) that found entries of the launch point the
// treasurer's export did not return once.
inline constexpr int kEntriesLost = 3;

// Each returns the process exit code and reports on standard output.
int new_link(const fs::path& link, const NewLinkOptions& o);
// taken: set to whether there was anything from the treasurer to take. kEntriesLost (after the
// take is done) when an entry it held is missing from the export or doubled in it.
int take(const fs::path& link, bool* taken = nullptr);
int day(const fs::path& link, const DayOptions& o);
int demo(const fs::path& link, const DemoOptions& o);
// The parameter record the launch point holds (the settings it prices with, the club's name and
// the treasurer's address) written to file as the treasurer's program keeps it (PARMS.DBF).
int parms(const fs::path& link, const fs::path& file);
int show(const fs::path& link);

}  // namespace tbk::launchpoint
