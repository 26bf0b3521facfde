// The link medium as the launch point sees it: its own state kept in the folder LPSTATE beside
// the link files, the files it publishes for the treasurer, and what it takes back.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "model.h"

namespace tbk::launchpoint {

namespace fs = std::filesystem;

inline constexpr const char* kVersion = "080";  // the launch point's version, 76 or higher

// A problem with the medium or a command's input that the user must hear about.
struct MediumError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

fs::path state_dir(const fs::path& link);
bool has_state(const fs::path& link);

// Loads the launch point's state (tariff, members, ledger copy, receipts, sales, duty log,
// engine log, counters, memos waiting on the link) without the month files; load_month adds one.
LaunchPoint load(const fs::path& link);
void load_month(const fs::path& link, LaunchPoint& lp, long month);

// Writes the state (and the month files held in lp.months) into LPSTATE.
// With tariff, the six tariff tables are written from lp.tariff too; otherwise the tables in
// LPSTATE stay as taken from the treasurer, with every field they carry.
void save_state(const fs::path& link, const LaunchPoint& lp, bool tariff);

// Writes what the treasurer takes from the medium: the month files held in lp.months, the
// ledger copy, the member list, receipts, duty log, sales, engine readings, the soaring unit,
// memos and the version file, then F_L.ID. With tariff, also the five tariff tables.
void publish(const fs::path& link, const LaunchPoint& lp, long day, bool tariff);

// The identification content: the club name in 40, 0xDC 0xB1, CR LF, 0x1A.
std::string id_text(const std::string& club);
void write_text(const fs::path& file, const std::string& text);  // adds the final 0x1A
std::string read_text(const fs::path& file);                     // up to the first 0x1A

// A pending tariff change taken from the treasurer: its letter and the day it applies from.
struct Pending {
  char letter;
  long from;
};
std::vector<Pending> pending_changes(const fs::path& link);
void add_pending(const fs::path& link, char letter, long from, const std::vector<fs::path>& tables);
// Applies every pending change due on or before day; returns the letters applied.
std::string apply_due(const fs::path& link, LaunchPoint& lp, long day);

}  // namespace tbk::launchpoint
