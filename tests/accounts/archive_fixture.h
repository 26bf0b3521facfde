// The ledger fixture with the archive browse table, the parameter record's archive settings
// (ARC_DAYS 180, VISARCS 12) and builders for archive files on disk.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "accounts/archive_files.h"
#include "ledger_fixture.h"
#include "platform/db/utils.h"
#include "platform/os/dir.h"
#include "platform/os/text_file.h"
#include "store/layouts.h"

namespace tbk::test {

class ArchiveTest : public LedgerTest {
 protected:
  ArchiveTest() {
    db::settings().epoch = 1973;  // as a start in 2023 sets it
    make("ACC_ARC");
    set_parm("ARC_DAYS", 180);
    set_parm("VISARCS", 12);
    db::Table& p = *db::areas().table("PARMS");
    p.put_bool("SOUND", true);
    p.commit();
    db::areas().select(1);
  }

  void set_parm(const char* field, int value) {
    db::Table& p = *db::areas().table("PARMS");
    p.put_int(field, value);
    p.commit();
  }

  // An archive file as the archive run leaves it: ledger layout, every entry "D".
  void archive(int number, const std::vector<E>& entries, bool hidden = false) {
    archive_named(accounts::archive_name(number, hidden), entries);
  }
  void archive_named(const std::string& file, const std::vector<E>& entries) {
    write_archive(club.path(file), entries);
  }
  // A brought-forward entry as the archive run writes it.
  static E bfwd(const std::string& name, const std::string& amount, db::Date on) {
    E e(name);
    if (amount[0] == '-')
      e.dr(amount.substr(1));
    else
      e.cr(amount);
    return e.det("Balance B/fwd").how('S').c('x').on(on);
  }

  // The archive-shaped files of the program folder, by name.
  std::vector<std::string> archive_files() const {
    std::vector<std::string> out;
    for (const os::DirEntry& e : os::list_folder(club.folder(), "_*.DBF")) out.push_back(e.name);
    return out;
  }
  std::string lp_text() const { return club.read("_LP.LPD"); }
  void write_lp(std::string_view ddmmyy) {
    os::write_text_file(club.path("_LP.LPD"), std::string(ddmmyy) + "  \r\n");
  }
  static db::Date ymd(int y, int m, int d) { return db::Date::from_ymd(y, m, d); }
  std::vector<std::string> tunes() const { return term::console().recorded_sound()->played(); }
  bool played(std::string_view tune) const {
    const auto t = tunes();
    return std::find(t.begin(), t.end(), tune) != t.end();
  }
};

}  // namespace tbk::test
