/*
 * Keeps the launch point's state in LPSTATE and copies what the treasurer needs into the link
 * folder around it. load reads STATE.TXT and the tables into a LaunchPoint, load_month adds
 * flights where wanted, save_state writes them back, and publish copies the saved files out, so it
 * must follow a save. Tariff changes wait their turn: add_pending stores the new tables beside the
 * current ones under a letter prefix, and apply_due puts them in force once their day has come.
 */
#include "medium.h"

#include <fmt/format.h>

#include <algorithm>

#include "civil_date.h"
#include "platform/os/dir.h"
#include "platform/os/file.h"
#include "platform/os/text_file.h"
#include "tables.h"

namespace tbk::launchpoint {

namespace {

// publish sends these to the link without PARMS.DBF, which stays in LPSTATE.
const char* kTariffTables[] = {"L_FEE.DBF",   "LAUNCH.DBF", "EXCEP.DBF",
                               "GLIDERS.DBF", "ITEMS.DBF",  "PARMS.DBF"};

// Tables of a change letter, as the treasurer's export carries them.
std::vector<std::string> tables_of(char letter) {
  switch (letter) {
    case 'H':
      return {"L_FEE.DBF", "LAUNCH.DBF"};
    case 'E':
      return {"EXCEP.DBF"};
    case 'G':
      return {"GLIDERS.DBF"};
    case 'S':
      return {"ITEMS.DBF"};
    case 'P':
      return {"PARMS.DBF"};
  }
  // An unknown letter has no tables: apply_due copies nothing for it, yet drops it from the list
  // and returns it among the applied letters.
  return {};
}

// Month first, then the last two digits of the year: key 202407 gives M0724.DBF. Years a century
// apart would share a name.
std::string month_name(long key) {
  return fmt::format("M{:02}{:02}.DBF", key % 100, (key / 100) % 100);
}

// Falls back for empty text, for a number out of range and for trailing characters, so "12x" does
// not pass as 12.
long parse_long(const std::string& s, long fallback) {
  try {
    std::size_t used = 0;
    long v = std::stol(s, &used);
    return used == s.size() ? v : fallback;
  } catch (...) {
    return fallback;
  }
}

}  // namespace

fs::path state_dir(const fs::path& link) { return link / "LPSTATE"; }

// save_state writes STATE.TXT after the tables, so a first save that stops midway does not count
// as state.
bool has_state(const fs::path& link) { return os::file_exists(state_dir(link) / "STATE.TXT"); }

// pad cuts as well as fills, so the two mark bytes follow at offset 40 however long the name is.
std::string id_text(const std::string& club) { return pad(club, 40) + "\xDC\xB1\r\n\x1A"; }

void write_text(const fs::path& file, const std::string& text) { os::write_text_file(file, text); }

std::string read_text(const fs::path& file) { return os::read_text_file(file); }

LaunchPoint load(const fs::path& link) {
  const fs::path st = state_dir(link);
  if (!has_state(link))
    throw MediumError(
        fmt::format("{}: no launch point state here (run new-link or demo first)", link.string()));
  LaunchPoint lp;
  for (const std::string& line : os::read_text_lines(st / "STATE.TXT")) {
    const auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    // Splits at the first equals sign, so a club name may itself contain one.
    const std::string k = line.substr(0, eq), v = line.substr(eq + 1);
    if (k == "CLUB")
      lp.tariff.params.club = v;
    else if (k == "SEED")
      lp.seed = static_cast<std::uint64_t>(std::stoull(v));
    else if (k == "LAST_DAY")
      lp.last_day = parse_iso(v).value_or(kNoDate);
    else if (k == "STAMP")
      lp.counters.stamp = parse_long(v, 0);
    else if (k == "VOUCHER")
      lp.counters.voucher = parse_long(v, 1000);
    else if (k == "CHEQUE")
      lp.counters.cheque = parse_long(v, 100000);
    else if (k == "INVOICE")
      lp.counters.invoice = parse_long(v, 1);
    else if (k == "VISITOR")
      lp.counters.visitor = parse_long(v, 0);
  }
  // read_tariff replaces the whole tariff, including the club name just read from STATE.TXT. The
  // name is held here and put back if the parameter record has a blank one.
  const std::string club = lp.tariff.params.club;
  lp.tariff = read_tariff(st);
  if (trim(lp.tariff.params.club).empty()) lp.tariff.params.club = club;
  lp.members = read_members(st / "PILOTS.DBF");
  lp.ledger = read_ledger(st / "ACC.DBF");
  lp.receipts = read_receipts(st / "Q_LST.DBF");
  lp.duties = read_duties(st / "KEEPER.DBF");
  lp.sales = read_sales(st / "SALES.DBF");
  lp.tacho = read_tacho(st / "TACHO.DBF");
  // Memos are not kept in LPSTATE. Those still lying on the link are the ones not yet collected,
  // so they are read from there.
  for (const auto& e : os::list_folder(link, "*.MLT"))
    lp.memos.push_back({e.name, read_text(link / e.name)});
  // Must come after members, ledger and tacho are filled, as the look-ups are built from them.
  reindex(lp);
  return lp;
}

void load_month(const fs::path& link, LaunchPoint& lp, long month) {
  // A month already held is not read again, since that would throw away flights added in memory
  // but not yet saved.
  if (lp.months.count(month)) return;
  const fs::path f = state_dir(link) / month_name(month);
  lp.months[month] = os::file_exists(f) ? read_flights(f) : std::vector<Flight>{};
}

// Only months held in lp.months are written; files of other months stay untouched.
void save_state(const fs::path& link, const LaunchPoint& lp, bool tariff) {
  const fs::path st = state_dir(link);
  fs::create_directories(st);
  if (tariff) write_tariff(st, lp.tariff);
  write_members(st / "PILOTS.DBF", lp.members);
  write_ledger(st / "ACC.DBF", lp.ledger);
  write_receipts(st / "Q_LST.DBF", lp.receipts);
  write_duties(st / "KEEPER.DBF", lp.duties);
  write_sales(st / "SALES.DBF", lp.sales);
  write_tacho(st / "TACHO.DBF", lp.tacho);
  for (const auto& [key, flights] : lp.months) write_flights(st / month_name(key), flights);
  const Counters& c = lp.counters;
  // A last day of kNoDate is written as an empty value, and load falls back to kNoDate when the
  // date does not parse.
  write_text(st / "STATE.TXT",
             fmt::format("CLUB={}\r\nSEED={}\r\nLAST_DAY={}\r\nSTAMP={}\r\nVOUCHER={}\r\n"
                         "CHEQUE={}\r\nINVOICE={}\r\nVISITOR={}\r\n",
                         trim(lp.tariff.params.club), lp.seed,
                         lp.last_day == kNoDate ? "" : iso(lp.last_day), c.stamp, c.voucher,
                         c.cheque, c.invoice, c.visitor));
}

// Tables are copied from LPSTATE, not written from lp, so unsaved changes to them would not reach
// the link. Every month in lp.months needs its saved file there.
void publish(const fs::path& link, const LaunchPoint& lp, long day, bool tariff) {
  const fs::path st = state_dir(link);
  for (const auto& [key, flights] : lp.months)
    os::copy_file(st / month_name(key), link / month_name(key));
  for (const char* f :
       {"ACC.DBF", "PILOTS.DBF", "Q_LST.DBF", "KEEPER.DBF", "SALES.DBF", "TACHO.DBF"})
    os::copy_file(st / f, link / f);
  if (tariff)
    for (const char* f : kTariffTables)
      if (std::string(f) != "PARMS.DBF") os::copy_file(st / f, link / f);
  // The file name is joined to the link path, so a memo is written only if is_plain_name accepts
  // its name.
  for (const Memo& m : lp.memos)
    if (os::is_plain_name(m.file)) write_text(link / m.file, m.text);
  // The clamp keeps the unit to two digits: 5 is written as 05 and 120 as 99.
  write_text(link / "S_BASE.SBS",
             fmt::format("{:02}\r\n\x1A", std::clamp(lp.tariff.params.soar_base, 1, 99)));
  write_text(link / "L_VER.DAT", std::string(kVersion) + "\r\n\x1A");
  // Written last, so a run that fails earlier does not leave a new F_L.ID beside an incomplete set
  // of files.
  write_text(link / "F_L.ID", "NEW " + ddmmyy(day) + "\r\n\x1A");
}

std::vector<Pending> pending_changes(const fs::path& link) {
  std::vector<Pending> out;
  const fs::path f = state_dir(link) / "PENDING.TXT";
  if (!os::file_exists(f)) return out;
  for (const std::string& line : os::read_text_lines(f)) {
    if (line.size() < 3) continue;
    out.push_back({line[0], parse_iso(line.substr(2)).value_or(kNoDate)});
  }
  return out;
}

// An empty list removes the file, which pending_changes reads as nothing pending.
static void write_pending(const fs::path& link, const std::vector<Pending>& v) {
  const fs::path f = state_dir(link) / "PENDING.TXT";
  if (v.empty()) {
    os::erase_file(f);
    return;
  }
  std::string text;
  for (const Pending& p : v)
    text += fmt::format("{} {}\r\n", p.letter, p.from == kNoDate ? "" : iso(p.from));
  write_text(f, text);
}

// Stores each table under its letter, L_FEE.DBF as H_L_FEE.DBF for instance, so the table in force
// stays as it is until apply_due replaces it.
void add_pending(const fs::path& link, char letter, long from,
                 const std::vector<fs::path>& tables) {
  const fs::path st = state_dir(link);
  for (const fs::path& t : tables)
    os::copy_file(t, st / (std::string(1, letter) + "_" + t.filename().string()));
  auto v = pending_changes(link);
  // A newer change of the same kind replaces one not yet applied.
  v.erase(std::remove_if(v.begin(), v.end(), [&](const Pending& p) { return p.letter == letter; }),
          v.end());
  v.push_back({letter, from});
  write_pending(link, v);
}

// A change dated 1 May stays in the list on 30 April and is applied on 1 May. Letters are returned
// in list order.
std::string apply_due(const fs::path& link, LaunchPoint& lp, long day) {
  const fs::path st = state_dir(link);
  std::string applied;
  std::vector<Pending> left;
  for (const Pending& p : pending_changes(link)) {
    if (p.from != kNoDate && p.from > day) {
      left.push_back(p);
      continue;
    }
    for (const std::string& t : tables_of(p.letter)) {
      const fs::path from = st / (std::string(1, p.letter) + "_" + t);
      // A missing copy leaves the current table in place. This also lets a run that stopped before
      // the list was rewritten be repeated, as tables already moved are passed over.
      if (!os::file_exists(from)) continue;
      os::copy_file(from, st / t);
      os::erase_file(from);
    }
    applied += p.letter;
  }
  write_pending(link, left);
  // lp still holds the old tariff, so it is read again from the replaced tables. Unsaved changes
  // in lp.tariff are lost here.
  if (!applied.empty()) {
    const std::string club = lp.tariff.params.club;
    lp.tariff = read_tariff(st);
    if (trim(lp.tariff.params.club).empty()) lp.tariff.params.club = club;
  }
  return applied;
}

}  // namespace tbk::launchpoint
