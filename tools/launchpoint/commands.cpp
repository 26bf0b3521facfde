/*
 * Runs the commands on a link folder: set one up, take in the treasurer's export, record a day,
 * build a demonstration history, write out the parameters or print a summary. The commands that
 * change the launch point work on one LaunchPoint in memory, then call save_state and publish to
 * write it back. F_T.ID marks an export waiting to be taken; day runs take first when it finds
 * one, then loads the state again. set_file_date is called before the files are written, so that
 * they carry the simulated day.
 */
#include "commands.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

#include "civil_date.h"
#include "generate.h"
#include "medium.h"
#include "peer_check.h"
#include "platform/os/clock.h"
#include "platform/os/dir.h"
#include "platform/os/file.h"
#include "quirks.h"
#include "replies.h"
#include "simulate.h"
#include "tables.h"

namespace tbk::launchpoint {

namespace {

long today() {
  const auto t = os::today();
  return days_from_civil({t.year, t.month, t.day});
}

// Mixes the date into the seed, so a day's random stream does not depend on which days ran before
// it. The same seed and date give the same result.
std::uint64_t day_seed(std::uint64_t seed, long date) {
  std::uint64_t s = seed ^ (static_cast<std::uint64_t>(date) * 0x9E3779B97F4A7C15ULL);
  return splitmix64(s);
}

bool folder_has_files(const fs::path& link) {
  return !os::list_folder(link, "*", os::ListWhat::FilesAndFolders).empty();
}

// The sign is printed apart because -50 / 100 is 0 and would lose it: -50 gives "-0.50".
std::string money(Pence p) {
  return fmt::format("{}{}.{:02}", p < 0 ? "-" : "", std::abs(p) / 100, std::abs(p) % 100);
}

// The date file of each change letter the treasurer exports.
const char* date_file(char letter) {
  switch (letter) {
    case 'H':
      return "H_UPDATE.DAT";
    case 'E':
      return "E_UPDATE.DAT";
    case 'P':
      return "P_UPDATE.DAT";
    case 'G':
      return "G_UPDATE.DAT";
    case 'S':
      return "S_UPDATE.DAT";
  }
  return "";
}

std::vector<std::string> tables_of_letter(char letter) {
  switch (letter) {
    case 'H':
      return {"L_FEE.DBF", "LAUNCH.DBF"};
    case 'E':
      return {"EXCEP.DBF"};
    case 'P':
      return {"PARMS.DBF"};
    case 'G':
      return {"GLIDERS.DBF"};
    case 'S':
      return {"ITEMS.DBF"};
  }
  return {};
}

}  // namespace

int new_link(const fs::path& link, const NewLinkOptions& o) {
  if (trim(o.club).empty()) throw MediumError("new-link needs --club NAME");
  fs::create_directories(link);
  LaunchPoint lp;
  // Asked before any state is written, so a refused command leaves the link's state as it was.
  const bool keep = has_state(link);
  if (keep && !o.restart)
    throw MediumError(
        fmt::format("{} already holds a link; use --restart to start it again", link.string()));
  set_file_date(o.date);
  if (keep) {
    // A restart keeps what the launch point knows and hands all of it over again.
    lp = load(link);
    // On a restart the seed and member count in the options are not used; only the club name
    // replaces the one held.
    lp.tariff.params.club = o.club;
  } else {
    lp.seed = o.seed;
    lp.tariff = starting_tariff(o.club);
    Rng rng(o.seed);
    Rng fleet = rng.fork("fleet"), people = rng.fork("members");
    // The fleet goes in before the members: this assignment replaces the whole aircraft list,
    // while add_members appends members' own gliders to it and avoids the registrations already
    // there.
    lp.tariff.aircraft = club_fleet(fleet, std::max(o.members, 20), o.date);
    add_members(lp, people, o.members, o.date);
  }
  // A restart with an earlier date must not move the last day back, since day refuses dates before
  // it.
  lp.last_day = std::max(lp.last_day, o.date);
  save_state(link, lp, true);
  publish(link, lp, o.date, true);
  if (o.restart) {
    // A leftover F_T.ID would make the next day command begin with a take of the earlier export.
    os::erase_file(link / "F_T.ID");
    os::erase_file(link / "UPDATE.ID");
  }
  // As a launch point that starts a link: the treasurer's ledger is to be replaced.
  write_text(link / "TSTART.ID", id_text(o.club));
  fmt::print("New link for {} in {}: {} members, {} aircraft{}, TSTART.ID written\n", trim(o.club),
             link.string(), lp.members.size(), lp.tariff.aircraft.size(),
             o.restart ? " (restarted)" : "");
  return 0;
}

int take(const fs::path& link, bool* taken) {
  // Set first, so that the early return and an exception also leave a defined answer.
  if (taken) *taken = false;
  LaunchPoint lp = load(link);
  if (!os::file_exists(link / "F_T.ID")) {
    fmt::print("Nothing to take: the treasurer has not written to the link since the last take.\n");
    return 0;
  }
  // The last recorded day stands in for today, which keeps a simulated link on its own calendar.
  // The real date is used when no day has been recorded.
  const long file_day = lp.last_day != kNoDate ? lp.last_day : today();
  set_file_date(file_day);
  const int year = civil_from_days(file_day).y;

  // The ledger copy becomes the treasurer's, less the entries archived there, and with the
  // launch point's own "T" entries, which the treasurer never takes. It is read first, so that
  // a damaged table stops the take before anything has changed. Whatever the launch point held
  // that the export lacks, or holds more often, is reported: the take goes on, but ends with 3.
  std::size_t dropped = 0, made_there = 0;
  std::vector<std::string> lost;
  if (os::file_exists(link / "ACC.DBF")) {
    std::vector<Entry> theirs = read_ledger(link / "ACC.DBF");
    // Compared while lp.ledger still holds the old copy; after the clear below, missing or doubled
    // entries could no longer be found.
    lost = entries_not_returned(lp.ledger, theirs);
    std::vector<Entry> own;
    for (const Entry& e : lp.ledger)
      if (e.entry_id == 'T' && !e.deleted) own.push_back(e);
    // The copy is emptied and rebuilt: 100 exported entries with 10 marked D, plus 3 own T
    // entries, make 93.
    lp.ledger.clear();
    for (Entry& e : theirs) {
      if (e.entry_id == 'D') {
        ++dropped;
        continue;
      }
      if (e.entry_id == 'A') ++made_there;
      lp.ledger.push_back(std::move(e));
    }
    lp.ledger.insert(lp.ledger.end(), own.begin(), own.end());
    reindex(lp);
  }

  // Tariff kinds the treasurer changed, each with the day it applies from.
  std::string letters;
  if (os::file_exists(link / "UPDATE.ID")) letters = read_text(link / "UPDATE.ID");
  std::string queued;
  // The fixed list sets the order and makes a letter repeated in UPDATE.ID count once; letters
  // outside it are ignored.
  for (char letter : std::string("HEPGS")) {
    if (letters.find(letter) == std::string::npos) continue;
    std::vector<fs::path> tables;
    for (const std::string& t : tables_of_letter(letter))
      if (os::file_exists(link / t)) tables.push_back(link / t);
    // A letter whose tables are all absent has nothing to apply, so no change is queued for it.
    if (tables.empty()) continue;
    long from = kNoDate;  // a missing or unreadable date file: from now on
    if (os::file_exists(link / date_file(letter)))
      from = parse_ddmmyy(read_text(link / date_file(letter)), year).value_or(kNoDate);
    // The change is only queued here, with its tables; day puts due changes into force through
    // apply_due before it simulates.
    add_pending(link, letter, from, tables);
    queued += fmt::format(" {} from {}", letter, from == kNoDate ? "now" : ddmmyy(from));
  }

  // Memos to the launch point: kept in its inbox, removed from the link.
  std::size_t memos = 0;
  fs::create_directories(inbox_dir(link));
  for (const auto& e : os::list_folder(link, "*.MTL")) {
    if (!os::is_plain_name(e.name)) continue;
    // Copied first and erased second, so a stop between the two leaves the memo in both folders
    // rather than in neither.
    os::copy_file(link / e.name, inbox_dir(link) / e.name);
    os::erase_file(link / e.name);
    ++memos;
  }

  os::erase_file(link / "UPDATE.ID");
  // Without F_T.ID the next take finds nothing to do, so the same export is not taken twice.
  os::erase_file(link / "F_T.ID");
  save_state(link, lp, false);
  publish(link, lp, file_day, false);
  if (taken) *taken = true;
  fmt::print(
      "Taken: ledger of {} entries ({} from the treasurer, {} archived dropped), {} memos, "
      "tariff changes:{}\n",
      lp.ledger.size(), made_there, dropped, memos, queued.empty() ? " none" : queued);
  for (const std::string& line : lost) fmt::print(stderr, "launchpoint: {}\n", line);
  if (!lost.empty()) {
    fmt::print(stderr, "launchpoint: {} entries of the launch point not returned once\n",
               lost.size());
    return kEntriesLost;
  }
  return 0;
}

int day(const fs::path& link, const DayOptions& o) {
  // The take's exit status is kept and returned at the end, so lost entries still show in the exit
  // code although the day itself is recorded.
  const int taken = os::file_exists(link / "F_T.ID") ? take(link) : 0;
  // Loaded after the take, which saves its own copy; a state loaded earlier would put the old
  // ledger back when saved.
  LaunchPoint lp = load(link);
  // The same date passes, so a day already recorded can be given more flights.
  if (lp.last_day != kNoDate && o.date < lp.last_day)
    throw MediumError(
        fmt::format("{} is before the last day recorded ({}); days are recorded in order",
                    iso(o.date), iso(lp.last_day)));
  // Due tariff changes go in before the simulation, so simulate_day works with the tariff of that
  // date.
  const std::string applied = apply_due(link, lp, o.date);
  const int replies = answer_memos(link, lp);
  // rec.flights_from counts into the month's whole list, so the flights already recorded are
  // loaded before new ones are added.
  load_month(link, lp, month_key(o.date));
  set_file_date(o.date);
  DayPlan plan{o.date, o.flights, o.seed ? *o.seed : day_seed(lp.seed, o.date)};
  const DayRecord rec = simulate_day(lp, plan);
  if (o.quirks) {
    // Quirks draw from their own stream once the day is simulated, so switching them on does not
    // change what simulate_day draws.
    Rng quirk = Rng(plan.seed).fork("quirks");
    add_quirks(lp, o.date, quirk);
  }
  save_state(link, lp, false);
  publish(link, lp, o.date, false);
  Pence charged = 0;
  // Sums this run's flights only: with flights_from 12 and 5 flights, the indexes 12 to 16.
  for (std::size_t i = 0; i < rec.flights; ++i) {
    const Flight& f = lp.months[month_key(o.date)][rec.flights_from + i];
    charged += f.lf + f.sf;
  }
  fmt::print(
      "{}: {} flights charged {}, {} ledger entries, {} receipts, {} sales, {} memos answered{}\n",
      iso(o.date), rec.flights, money(charged), rec.entries, rec.receipts, rec.sales, replies,
      applied.empty() ? "" : ", tariff changes applied: " + applied);
  return taken;
}

int demo(const fs::path& link, const DemoOptions& o) {
  if (trim(o.club).empty()) throw MediumError("demo needs --club NAME");
  if (o.members < 1 || o.years < 1)
    throw MediumError("demo needs at least one member and one year");
  if (fs::exists(link) && folder_has_files(link))
    throw MediumError(
        fmt::format("{} is not empty; the demonstration club needs a fresh folder", link.string()));
  fs::create_directories(link);
  const auto u = civil_from_days(o.until);
  // The day is capped at 28 so that it exists in the earlier year too: until 2024-02-29 with one
  // year gives 2023-02-28, and the history starts on 2023-03-01.
  long start = days_from_civil({u.y - o.years, u.m, std::min(u.d, 28)}) + 1;

  LaunchPoint lp;
  lp.seed = o.seed;
  lp.tariff = starting_tariff(o.club);
  Rng rng(o.seed);
  // All three streams are forked before any is drawn from, so more draws for the fleet do not
  // shift those for the members.
  Rng fleet = rng.fork("fleet"), people = rng.fork("members"), treasurer = rng.fork("treasurer");
  lp.tariff.aircraft = club_fleet(fleet, o.members, start);
  lp.tariff.params.addr = treasurer_address(treasurer);
  add_members(lp, people, o.members, start);

  std::size_t days = 0, flights = 0;
  for (long d = start; d <= o.until; ++d) {
    Rng pick = Rng(o.seed).fork("day " + iso(d));
    int n = usual_flights(lp, d, pick);
    // The last day is drawn again up to 50 times while it has no flights, so that the history can
    // end on a flying day. If it still has none, it is skipped like other idle days.
    for (int tries = 0; d == o.until && n == 0 && tries < 50; ++tries)
      n = usual_flights(lp, d, pick);
    if (n == 0) continue;
    const DayRecord rec = simulate_day(lp, {d, n, day_seed(o.seed, d)});
    ++days;
    flights += rec.flights;
    // Memos older than two months have been read by the treasurer long ago.
    if (d + 60 < o.until) lp.memos.clear();
  }
  set_file_date(o.until);
  // Set even when that day had no flying, so a later day command continues from the end of the
  // history.
  lp.last_day = o.until;
  save_state(link, lp, true);
  publish(link, lp, o.until, true);
  write_text(link / "TSTART.ID", id_text(o.club));
  fmt::print(
      "Demonstration club {} in {}: {} members, {} aircraft, {} flying days from {} to {}, "
      "{} flights, {} ledger entries, {} memos\n",
      trim(o.club), link.string(), lp.members.size(), lp.tariff.aircraft.size(), days, iso(start),
      iso(o.until), flights, lp.ledger.size(), lp.memos.size());
  return 0;
}

int parms(const fs::path& link, const fs::path& file) {
  const LaunchPoint lp = load(link);
  // A bare file name has an empty parent path, so there is no folder to create.
  if (file.has_parent_path()) fs::create_directories(file.parent_path());
  write_params(file, lp.tariff.params);
  const Params& p = lp.tariff.params;
  // vat_rate100 holds hundredths of a percent, so 2000 prints as 20.00%.
  fmt::print("Parameters of {} in {}: VAT {}{}.{:02}%, cheque minimum {}, surcharge {}, fine {}\n",
             trim(p.club), file.string(), p.lvat ? "" : "off, ", p.vat_rate100 / 100,
             p.vat_rate100 % 100, money(p.chq_min), money(p.surcharge), money(p.fine));
  return 0;
}

int show(const fs::path& link) {
  LaunchPoint lp = load(link);
  fmt::print("Link {}\n", link.string());
  fmt::print("  club            {}\n", trim(lp.tariff.params.club));
  fmt::print("  last day        {}\n", lp.last_day == kNoDate ? "none" : iso(lp.last_day));
  auto text_of = [&](const char* f) -> std::string {
    if (!os::file_exists(link / f)) return "absent";
    std::string t = read_text(link / f);
    while (!t.empty() && (t.back() == '\n' || t.back() == '\r' || t.back() == ' ')) t.pop_back();
    return fmt::format("\"{}\"", t.substr(0, 40));
  };
  fmt::print("  F_L.ID          {}\n", text_of("F_L.ID"));
  fmt::print("  F_T.ID          {}\n", text_of("F_T.ID"));
  fmt::print("  UPDATE.ID       {}\n", text_of("UPDATE.ID"));
  fmt::print("  TSTART.ID       {}\n", os::file_exists(link / "TSTART.ID") ? "present" : "absent");
  fmt::print("  T_VER.DAT       {}\n", text_of("T_VER.DAT"));
  std::map<char, std::size_t> by_id;
  for (const Entry& e : lp.ledger) ++by_id[e.entry_id];
  std::string ids;
  for (auto [k, n] : by_id) ids += fmt::format(" {}:{}", k, n);
  int classes = 0;
  for (const auto& c : lp.tariff.classes) classes += c.used();
  fmt::print("  members         {}\n", lp.members.size());
  fmt::print("  tariff          {} classes, {} aircraft, {} items, VAT {}.{:02}%, unit {} min\n",
             classes, lp.tariff.aircraft.size(), lp.tariff.items.size(),
             lp.tariff.params.vat_rate100 / 100, lp.tariff.params.vat_rate100 % 100,
             lp.tariff.params.soar_base);
  fmt::print("  ledger copy     {} entries{}\n", lp.ledger.size(), ids);
  fmt::print("  receipts        {}, sales {}, duty periods {}, engine readings {}\n",
             lp.receipts.size(), lp.sales.size(), lp.duties.size(), lp.tacho.size());
  auto months = os::list_folder(link, "M????.DBF");
  // Mmmyy sorts by month; show them by year, then month.
  auto by_date = [](const os::DirEntry& e) { return e.name.substr(3, 2) + e.name.substr(1, 2); };
  std::sort(months.begin(), months.end(),
            [&](const os::DirEntry& a, const os::DirEntry& b) { return by_date(a) < by_date(b); });
  fmt::print("  month files     {} on the link", months.size());
  if (!months.empty()) fmt::print(" ({} ... {})", months.front().name, months.back().name);
  fmt::print("\n");
  // Received memos are counted in both the inbox and its ANSWERED folder, so an answered one filed
  // there still counts.
  fmt::print("  memos waiting   {} from the launch point, {} received\n", lp.memos.size(),
             os::list_folder(inbox_dir(link), "*.MTL").size() +
                 os::list_folder(inbox_dir(link) / "ANSWERED", "*.MTL").size());
  for (const Pending& p : pending_changes(link))
    fmt::print("  pending change  {} from {}\n", p.letter, p.from == kNoDate ? "now" : iso(p.from));
  return 0;
}

}  // namespace tbk::launchpoint
