// The start-up import: handshake, the files taken from the link, damaged tables, failures.
#include "link/import.h"

#include <sys/stat.h>

#include "accounts/ledger.h"
#include "app/recovery.h"
#include "link/change_list.h"
#include "link/medium.h"
#include "link/merge.h"
#include "link_fixture.h"
#include "platform/os/error_handler.h"

namespace tbk::test {
namespace {

// Builds both sides of an import: local() entries in the club's own ledger, and a VNTRL_T folder
// on the mapped drive as the launch point would leave it. Tests start from new_data(), spoil or
// extend the folder, then run link::SI1 and compare what arrived here with what stayed there.
class ImportTest : public LinkTest {
 public:
  // A link folder where the launch point has written new data: its ledger copy and members.
  void new_data(const std::vector<Entry>& lp_entries = {}) {
    // The folder has to exist before the files go in. The two members matter to later counts: the
    // club starts with one seed member, so a PILOTS count of 2 means the link's table was taken
    // and 1 means it was not.
    link_dir();
    // on_link adds an end mark of its own, so this text reads back from the link with two \x1A at
    // its end.
    on_link("F_L.ID", "NEW 12/08/23\r\n\x1A");
    link_ledger(lp_entries);
    link_pilots({"SMITH,JOHN", "JONES,ANN"});
  }
  void link_pilots(const std::vector<std::string>& names) {
    auto t = db::Table::create(link_dir(false) / "PILOTS.DBF", store::pilots_layout());
    for (const std::string& n : names) {
      t->append_blank();
      t->put_str("NAME", n);
    }
    // Closed before the import opens the same file.
    t->close();
  }
  // Counts records in the open work area, so it shows what the program itself sees after the
  // import has reopened its tables.
  std::uint32_t local_count(std::string_view alias) { return db::areas().table(alias)->reccount(); }
  // Writes text into one field of one record of a table on the link, as another program might.
  void poke(std::string_view name, std::uint32_t recno, std::string_view field,
            std::string_view text) {
    // Patches the raw bytes, because the table's own put methods would not produce the malformed
    // values these tests need. The text must fit the field: replace() overwrites exactly
    // text.size() bytes, and a longer text would run into the next field.
    const fs::path file = drive / "VNTRL_T" / std::string(name);
    std::string bytes = os::read_file(file);
    auto t = db::Table::read_image(file, bytes);
    // Counts back from the end, so the header length is not needed. The last byte is the end mark;
    // with 2 records, record 2 starts one record length before it and record 1 two lengths before
    // it. An empty field name adds 0 and so hits the deletion flag, the first byte of the record.
    const std::size_t at = bytes.size() - 1 - (t->reccount() - recno + 1) * t->record_length() +
                           (field.empty() ? 0 : t->field_offset(t->field_index(field)));
    bytes.replace(at, text.size(), text);
    os::write_file(file, bytes);
  }
  std::string local_bytes(std::string_view name) { return os::read_file(club.path(name)); }
};

TEST_F(ImportTest, NewDataIsTakenAndTheHandshakeAnswered) {
  // The same entry, with stamp 3, is also in the launch point's ledger below. The merge must
  // recognise it: one entry with stamp 3 is left, its status changed from A to L, beside the new
  // one with stamp 1.
  local(Entry{"SMITH,JOHN"}.cr(1000).st('A').sec(3));
  new_data({Entry{"SMITH,JOHN"}.dr(1250).sec(1), Entry{"SMITH,JOHN"}.cr(1000).st('A').sec(3)});
  // The list of an earlier export, still on the link. It has to move here, and its A has to end up
  // in UPDATE.ID.
  on_link("F_T.ID", "A  \r\n\x1A");
  on_link("OGGSFRED.MLT", "hello\r\n");
  on_link("EXP_TEMP.REP", "x");
  on_link("S_BASE.SBS", "01\r\n\x1A");
  link_table("M0823.DBF", store::c_log_layout(), 3);

  EXPECT_TRUE(link::SI1("D:\\VNTRL_T\\"));
  EXPECT_EQ(ledger(),
            (std::vector<std::string>{"SMITH,JOHN|0.00|10.00|L|3", "SMITH,JOHN|12.50|0.00|L|1"}));
  EXPECT_EQ(local_count("PILOTS"), 2u);
  EXPECT_EQ(local_count("ALLNAME"), 2u);  // the names list was rebuilt
  EXPECT_TRUE(club.exists("L_ACC.DBF"));
  EXPECT_TRUE(club.exists("OGGSFRED.MLT"));
  EXPECT_TRUE(club.exists("S_BASE.SBS"));
  EXPECT_TRUE(club.exists("M0823.DBF"));
  // These files are moved or cleared, not just copied: left on the link, they would be met again
  // at the next start.
  for (const char* gone : {"OGGSFRED.MLT", "EXP_TEMP.REP", "S_BASE.SBS", "M0823.DBF", "F_T.ID"})
    EXPECT_FALSE(link_has(gone)) << gone;
  // USED is the answer to the launch point's NEW and stops the same data from being imported
  // twice.
  EXPECT_EQ(link_text("F_L.ID"), "USED\r\n\x1A\x1A");
  EXPECT_EQ(local_bytes("F_T.ID"), "A  \r\n\x1A\x1A");
  EXPECT_NE(link::read_change_list("UPDATE.ID").find('A'), std::string::npos);
  // The flag and the saved ledger exist while an import is under way. If either stayed after a
  // good one, the next start could take it for an import cut short.
  EXPECT_FALSE(club.exists("LLINK.FLG"));
  EXPECT_FALSE(club.exists("SECURE.DBF"));
  EXPECT_TRUE(acc().has_filter());
}

TEST_F(ImportTest, OnlyDosNamesFromTheMediumAreTaken) {
  new_data();
  // A lower-case name is accepted and stored in upper case. The next two are refused: one has more
  // than eight characters before the dot, the other has letters where the month file's digits
  // belong.
  on_link("oggsfred.mlt", "lower case\r\n");
  on_link("much too long.mlt", "x");
  on_link("M08AB.DBF", "not a month");
  ASSERT_TRUE(link::SI1("D:\\VNTRL_T\\"));
  EXPECT_EQ(os::read_text_file(club.path("OGGSFRED.MLT")), "lower case\r\n");
  EXPECT_FALSE(club.exists("much too long.mlt"));
  EXPECT_FALSE(club.exists("MUCH TOO LONG.MLT"));
  EXPECT_FALSE(club.exists("M08AB.DBF"));
  EXPECT_TRUE(link_has("much too long.mlt"));  // left where it was
  std::vector<std::string> here;
  // Lists the folder above the club, which holds just the mapped drives C and D. A path put
  // together wrongly could create a file here that no check inside the club folder would notice.
  for (const auto& e : std::filesystem::directory_iterator(club.base()))
    here.push_back(e.path().filename().string());
  // directory_iterator gives no fixed order, so the names are sorted before they are compared.
  std::sort(here.begin(), here.end());
  EXPECT_EQ(here, (std::vector<std::string>{"C", "D"}));  // nothing landed beside the club
}

TEST_F(ImportTest, HandshakeStatesThatImportNothing) {
  struct Case {
    const char* what;
    const char* f_l;  // nullptr: none
    bool f_t;
  };
  // "USEDxyz" shows that the start of the text decides, not the whole of it. F_T.ID alone means
  // that our last export is still waiting there and the launch point has sent nothing back.
  const Case cases[] = {{"USED", "USED\r\n\x1A", false},
                        {"USED and more", "USEDxyz", false},
                        {"only F_T.ID", nullptr, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    new_data({Entry{"SMITH,JOHN"}.dr(1250)});
    // new_data() has just written a NEW handshake; without this the third case would import after
    // all.
    std::filesystem::remove(drive / "VNTRL_T" / "F_L.ID");
    if (c.f_l) on_link("F_L.ID", c.f_l);
    if (c.f_t) on_link("F_T.ID", "A  \r\n\x1A");
    EXPECT_TRUE(link::SI1("D:\\VNTRL_T\\"));
    EXPECT_EQ(acc().reccount(), 0u);
    EXPECT_EQ(local_count("PILOTS"), 1u);  // the seed member only
  }
}

TEST_F(ImportTest, AKindChangedHereKeepsItsTablesButMembersStillCome) {
  // H stands in the change list for the classes, and here it holds back both L_FEE and LAUNCH. The
  // link's tables get 3 records against the 20 here, so the counts show whose table won.
  link::SET_EXPLST('H');
  new_data();
  link_table("L_FEE.DBF", store::l_fee_layout(), 3);
  link_table("LAUNCH.DBF", store::launch_layout(), 3);
  link_table("EXCEP.DBF", store::excep_layout(), 3);
  ASSERT_TRUE(link::SI1("D:\\VNTRL_T\\"));
  EXPECT_EQ(local_count("L_FEE"), 20u);
  EXPECT_EQ(local_count("LAUNCH"), 20u);
  EXPECT_EQ(local_count("EXCEP"), 3u);  // not pending: taken
  EXPECT_EQ(local_count("PILOTS"), 2u);
  EXPECT_TRUE(link::pending('H'));
}

// An import takes everything or nothing. Each case spoils one file and leaves the rest good, and
// still no table, memo or ledger entry may arrive, which means that all the files have to be
// checked before the first is taken.
TEST_F(ImportTest, ADamagedMediumIsNeverTaken) {
  namespace fs = std::filesystem;
  // Lies beside the mapped drives, outside both the club and the link folder. It is read again
  // after each case to show that it was not changed.
  const fs::path outside = club.base() / "system.cfg";  // what a link would lead to
  os::write_file(outside, "secret settings");
  struct Case {
    const char* what;
    const char* file;  // named in the message
    std::function<void(ImportTest&)> spoil;
  };
  const Case cases[] = {
      {"ledger cut short", "ACC.DBF",
       [](ImportTest& t) {
         // Without its last 40 bytes the file is shorter than the record count in its header calls
         // for.
         std::string b = t.link_text("ACC.DBF");
         os::write_file(t.drive / "VNTRL_T" / "ACC.DBF", b.substr(0, b.size() - 40));
       }},
      {"members not a table", "PILOTS.DBF",
       [](ImportTest& t) { t.on_link("PILOTS.DBF", "just some text"); }},
      {"month file of another layout", "M0823.DBF",
       [](ImportTest& t) { t.link_table("M0823.DBF", store::acc_layout()); }},
      {"ledger a link to a table outside", "ACC.DBF",
       [](ImportTest& t) {
         // The table behind the link is a good one, so the refusal has to come from the kind of
         // file and not from its contents.
         const fs::path elsewhere = t.drive.parent_path() / "OTHER.DBF";
         fs::rename(t.drive / "VNTRL_T" / "ACC.DBF", elsewhere);
         fs::create_symlink(elsewhere, t.drive / "VNTRL_T" / "ACC.DBF");
       }},
      {"memo a link to a system file", "OGGSFRED.MLT",
       [&](ImportTest& t) { fs::create_symlink(outside, t.drive / "VNTRL_T" / "OGGSFRED.MLT"); }},
      {"members a folder", "PILOTS.DBF",
       [](ImportTest& t) {
         fs::remove(t.drive / "VNTRL_T" / "PILOTS.DBF");
         // The table must be removed first, as a directory cannot be created over an existing
         // file.
         fs::create_directory(t.drive / "VNTRL_T" / "PILOTS.DBF");
       }},
      {"memo a folder", "SUB.MLT",
       [](ImportTest& t) { fs::create_directory(t.drive / "VNTRL_T" / "SUB.MLT"); }},
      {"month file a fifo", "M0823.DBF",
       [](ImportTest& t) {
         // Opening a fifo to read normally blocks until something opens it to write. The import
         // has to look at the kind of file before opening it, or this case would hang instead of
         // failing.
         ASSERT_EQ(::mkfifo((t.drive / "VNTRL_T" / "M0823.DBF").c_str(), 0644), 0);
       }},
      {"handshake a link", "F_L.ID",
       [&](ImportTest& t) {
         fs::remove(t.drive / "VNTRL_T" / "F_L.ID");
         fs::create_symlink(outside, t.drive / "VNTRL_T" / "F_L.ID");
       }},
  };
  // Two entries of different status, so that the byte comparison below covers an archived entry as
  // well as a live one.
  local(Entry{"SMITH,JOHN"}.cr(1000).st('A'));
  local(Entry{"OLD,MAN"}.dr(300).st('D'));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The refusal in the case before has set this. Cleared here, it proves further down that this
    // case set it again.
    ui::settings().KILL_IMPOR = false;
    // Clears away the spoiled files of the last case. remove_all deletes a symbolic link itself
    // and not what it points to, so the file outside survives.
    fs::remove_all(drive / "VNTRL_T");
    new_data({Entry{"SMITH,JOHN"}.dr(1250).sec(1), Entry{"JONES,ANN"}.dr(1).sec(2)});
    c.spoil(*this);
    const std::string before = local_bytes("ACC.DBF");
    // Where the handshake is itself a link, link_text would read the file behind it, so that case
    // is marked with an empty string and skips the comparison below.
    const std::string fl = fs::is_symlink(drive / "VNTRL_T" / "F_L.ID") ? "" : link_text("F_L.ID");
    capture_at_keys();
    // One Enter for each wait. That no key is left afterwards shows that all three were asked for.
    keys("{ENTER}{ENTER}{ENTER}");
    EXPECT_TRUE(link::SI1("D:\\VNTRL_T\\"));
    EXPECT_TRUE(shot_with(std::string("Link file ") + c.file + " is damaged.  Hit a key"));
    EXPECT_TRUE(shot_with("Nothing imported.  Account unchanged.  NO DATA LINK MODE."));
    EXPECT_EQ(keys_left(), 0u);
    EXPECT_EQ(local_bytes("ACC.DBF"), before);
    EXPECT_EQ(local_count("PILOTS"), 1u);
    if (!fl.empty()) {
      // The handshake stays unanswered, so the launch point's data still counts as new at a later
      // start.
      EXPECT_EQ(link_text("F_L.ID"), fl);
    }
    EXPECT_TRUE(ui::settings().KILL_IMPOR);  // the quit will leave the medium alone
    EXPECT_FALSE(club.exists("LLINK.FLG"));
    EXPECT_FALSE(club.exists("SECURE.DBF"));
    EXPECT_FALSE(club.exists("OGGSFRED.MLT"));
    // Not even the working copy of the launch point's ledger may be made before the checks are
    // through.
    EXPECT_FALSE(club.exists("L_ACC.DBF"));
    EXPECT_EQ(os::read_file(outside), "secret settings");
  }
}

// Goes below the file level to single flags and fields. A bad value is refused with its file,
// record and field named, but just where the import reads that field; garbage in a field it
// ignores does no harm.
TEST_F(ImportTest, EveryRecordIsCheckedAsFarAsItIsRead) {
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    std::function<void(ImportTest&)> spoil;
    const char* refused;  // the message's detail; nullptr: taken
  };
  const Case cases[] = {
      {"a deletion flag that is neither blank nor *",
       [](ImportTest& t) { t.poke("ACC.DBF", 2, "", "X"); },
       "ACC.DBF: record 2 is marked \"X\", neither blank nor *"},
      {"a number field read holding text",
       [](ImportTest& t) { t.poke("ACC.DBF", 1, "DEBIT", "  12x.50"); },
       "ACC.DBF: record 1, field DEBIT: \"  12x.50\" is not a number"},
      {"a date field read holding no date",
       [](ImportTest& t) { t.poke("PILOTS.DBF", 2, "EXPIRES", "20231399"); },
       "PILOTS.DBF: record 2, field EXPIRES: \"20231399\" is not a date"},
      {"two names for one month",
       [](ImportTest& t) {
         t.link_table("M0624.DBF", store::c_log_layout());
         // On a file system that tells upper from lower case these are two files, yet both would
         // become M0624.DBF here and one would overwrite the other.
         fs::copy_file(t.drive / "VNTRL_T" / "M0624.DBF", t.drive / "VNTRL_T" / "m0624.dbf");
       },
       "M0624.DBF: two files of one name, M0624.DBF and m0624.dbf"},
      {"a blank date and garbage in a field not read",
       [](ImportTest& t) {
         db::Layout wider = store::pilots_layout();
         // A field that this program's layout does not have. The members are written by hand
         // because link_pilots() uses the standard layout, and EXPIRES is left blank so that an
         // empty date is tried too.
         wider.push_back({"LP_OWN", 'N', 4, 0});
         auto p = db::Table::create(t.drive / "VNTRL_T" / "PILOTS.DBF", wider);
         for (const char* n : {"SMITH,JOHN", "JONES,ANN"}) {
           p->append_blank();
           p->put_str("NAME", n);
         }
         p->close();
         t.poke("PILOTS.DBF", 2, "LP_OWN", "ab?d");
       },
       nullptr},
  };
  local(Entry{"SMITH,JOHN"}.cr(1000).st('A'));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui::settings().KILL_IMPOR = false;
    fs::remove_all(drive / "VNTRL_T");
    new_data({Entry{"SMITH,JOHN"}.dr(1250).sec(1), Entry{"JONES,ANN"}.dr(100).sec(2)});
    c.spoil(*this);
    const std::string before = local_bytes("ACC.DBF");
    capture_at_keys();
    // Pictures from the case before could otherwise satisfy shot_with.
    shots.clear();
    // The case that is taken gets no keys, so any message there would find none waiting.
    if (c.refused) keys("{ENTER}{ENTER}{ENTER}");
    EXPECT_TRUE(link::SI1("D:\\VNTRL_T\\"));
    EXPECT_EQ(keys_left(), 0u);
    if (c.refused) {
      EXPECT_TRUE(shot_with(c.refused));
      EXPECT_EQ(local_bytes("ACC.DBF"), before);
      EXPECT_TRUE(ui::settings().KILL_IMPOR);
    } else {
      EXPECT_EQ(local_count("PILOTS"), 2u);
      // The two entries from the link and the local one, which the launch point has not seen and
      // which must therefore be kept.
      EXPECT_EQ(ledger().size(), 3u);
      // Taken in this program's layout: the extra field is gone, the blank date stays empty.
      EXPECT_FALSE(db::STRU_DIFF(db::areas().table("PILOTS")->layout(), store::pilots_layout()));
      EXPECT_TRUE(db::areas().table("PILOTS")->rec_at(2).get_date("EXPIRES").empty());
    }
  }
}

TEST_F(ImportTest, OtherLayoutsAreTakenWhenTheyHoldWhatIsRead) {
  namespace fs = std::filesystem;
  // A ledger with wider fields and one more, and a month file of the older layout (no ACV).
  db::Layout wide = store::acc_layout();
  for (db::FieldSpec& f : wide) {
    // DEBIT grows to 12 characters with 3 decimals, so values have to be converted and rounded,
    // not copied as bytes.
    if (f.name == "DEBIT") f.len = 12, f.dec = 3;
    if (f.name == "NAME") f.len = 20;
  }
  wide.push_back({"LP_NOTE", 'C', 10, 0});
  db::Layout old_month = store::c_log_layout();
  // Drops the last field, which the next line confirms to be ACV. Should a field be added after
  // it, that check stops the test before it tries the wrong layout.
  old_month.pop_back();
  ASSERT_EQ(store::c_log_layout().back().name, "ACV");

  struct Case {
    const char* what;
    std::function<void(ImportTest&)> change;
    const char* refused;  // nullptr: taken
  };
  const Case cases[] = {
      {"wider fields, an extra field, an older month file", [](ImportTest&) {}, nullptr},
      {"a name too long for here",
       [](ImportTest& t) { t.poke("ACC.DBF", 2, "NAME", "MUCHLONGERNAME,AB"); },
       "ACC.DBF: record 2, field NAME is longer than 15 characters"},
      {"a field read is missing",
       [](ImportTest& t) {
         db::Layout no_stamp = store::acc_layout();
         // The last field of the ledger layout is SECONDS, as the expected message shows.
         no_stamp.pop_back();
         t.link_table("ACC.DBF", no_stamp);
       },
       "ACC.DBF: no field SECONDS"},
      {"a field read has another type",
       [](ImportTest& t) {
         db::Layout text_debit = store::acc_layout();
         // Index 2 must stay DEBIT in acc_layout() for this case to work.
         text_debit[2] = {"DEBIT", 'C', 8, 0};
         t.link_table("ACC.DBF", text_debit);
       },
       "ACC.DBF: field DEBIT is C, not N"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui::settings().KILL_IMPOR = false;
    fs::remove_all(drive / "VNTRL_T");
    // The first case fills the ledger; emptied here, a count of 0 shows that a refused case added
    // nothing.
    acc().zap();
    new_data();
    {
      // Replaces the empty standard ledger that new_data() has just made with one in the wide
      // layout.
      auto t = db::Table::create(drive / "VNTRL_T" / "ACC.DBF", wide);
      put_entry(*t, Entry{"SMITH,JOHN"}.dr(1250).sec(1));
      put_entry(*t, Entry{"JONES,ANN"}.dr(100).sec(2));
      t->go_to(1);
      t->put_str("LP_NOTE", "theirs");
      // Six blanks and six characters fill the 12 places exactly. Written raw to keep the third
      // decimal: 12.505 must arrive as 12.51.
      t->put_raw(t->field_index("DEBIT"), "      12.505");  // rounded half away from zero
      t->close();
    }
    link_table("M0823.DBF", old_month, 2);
    c.change(*this);
    capture_at_keys();
    shots.clear();
    if (c.refused) keys("{ENTER}{ENTER}{ENTER}");
    EXPECT_TRUE(link::SI1("D:\\VNTRL_T\\"));
    EXPECT_EQ(keys_left(), 0u);
    if (c.refused) {
      EXPECT_TRUE(shot_with(c.refused));
      EXPECT_EQ(acc().reccount(), 0u);
      continue;
    }
    EXPECT_EQ(ledger(),
              (std::vector<std::string>{"JONES,ANN|1.00|0.00|L|2", "SMITH,JOHN|12.51|0.00|L|1"}));
    // Both files are rewritten in this program's layout on the way in, so later code need not deal
    // with the launch point's widths or with a month file that lacks ACV.
    EXPECT_EQ(db::read_layout(club.path("L_ACC.DBF")), store::acc_layout());
    EXPECT_EQ(db::read_layout(club.path("M0823.DBF")), store::c_log_layout());
    auto month = db::Table::open(club.path("M0823.DBF"), db::Table::Mode::ReadOnly);
    EXPECT_EQ(month->reccount(), 2u);
    EXPECT_FALSE(link_has("M0823.DBF"));
  }
}

TEST_F(ImportTest, AnOverflowIsTakenAsXBaseReadsItAndNamedAfterwards) {
  new_data({Entry{"SMITH,JOHN"}.dr(1250).sec(1), Entry{"JONES,ANN"}.dr(100).sec(2)});
  // Eight stars fill the 8-wide field, which is how xBase stores a number too big for its place.
  // Unlike the text "12x.50", this is a known mark and does not make the file damaged.
  poke("ACC.DBF", 2, "DEBIT", "********");
  capture_at_keys();
  keys("{ENTER}{ENTER}");
  EXPECT_TRUE(link::SI1("D:\\VNTRL_T\\"));
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_TRUE(shot_with("Some Link numbers were too large (*****) and read as 0."));
  EXPECT_TRUE(shot_with("Check ACC.DBF record 2, field DEBIT.  Hit a key"));
  // The stars stay in the field, so the lost amount can still be seen, while the balance below
  // counts them as 0.
  EXPECT_EQ(ledger(),
            (std::vector<std::string>{"JONES,ANN|********|0.00|L|2", "SMITH,JOHN|12.50|0.00|L|1"}));
  EXPECT_EQ(accounts::GET_BAL("JONES,ANN").pence(), 0);
  // The import went through, so the export at quit stays switched on.
  EXPECT_FALSE(ui::settings().KILL_IMPOR);
}

TEST_F(ImportTest, SmallFilesAreReadOnlyAsFarAsTheyMatter) {
  namespace fs = std::filesystem;
  // A handshake file of 2 GiB (sparse, so the test costs nothing): its start says it all.
  new_data({Entry{"SMITH,JOHN"}.dr(1250).sec(1)});
  on_link("F_L.ID", "USED\r\n\x1A");
  // Extending the file adds zero bytes behind the USED line. An import that loaded the whole file
  // would need 2 GiB of memory to read four letters.
  fs::resize_file(drive / "VNTRL_T" / "F_L.ID", std::uint64_t{2} << 30);
  EXPECT_TRUE(link::SI1("D:\\VNTRL_T\\"));
  EXPECT_EQ(acc().reccount(), 0u);
  // So for the change lists here.
  club.write("UPDATE.ID", "H  \r\n\x1A");
  fs::resize_file(club.path("UPDATE.ID"), std::uint64_t{1} << 30);
  EXPECT_TRUE(link::pending('H'));
  // A missing letter is the harder case: the search cannot stop at a hit, so the read itself needs
  // a limit.
  EXPECT_FALSE(link::pending('E'));
  // A pending H would hold back tables in the imports that follow.
  fs::remove(club.path("UPDATE.ID"));

  // A memo has its bound: one beyond it makes the medium damaged.
  on_link("F_L.ID", "NEW\r\n\x1A");
  // 65537 bytes, one over the limit. write_file is used because on_link would add its end mark and
  // shift the size.
  os::write_file(drive / "VNTRL_T" / "OGGSFRED.MLT", std::string(64 * 1024 + 1, 'x'));
  capture_at_keys();
  keys("{ENTER}{ENTER}{ENTER}");
  EXPECT_TRUE(link::SI1("D:\\VNTRL_T\\"));
  EXPECT_TRUE(shot_with("OGGSFRED.MLT: longer than 64 KiB"));
  // Exactly 65536 bytes, the largest memo that is taken.
  os::write_file(drive / "VNTRL_T" / "OGGSFRED.MLT", std::string(64 * 1024, 'x'));
  ui::settings().KILL_IMPOR = false;
  EXPECT_TRUE(link::SI1("D:\\VNTRL_T\\"));
  EXPECT_EQ(club.read("OGGSFRED.MLT").size(), 64u * 1024);
}

// Breaks the import at two points, restores the ledger each time and then lets it run through. The
// rule under test: while LLINK.FLG exists, SECURE.DBF holds the complete old ledger and the
// handshake is still NEW, so the next start can undo the attempt and repeat it.
TEST_F(ImportTest, AMediumPulledHalfWayIsPutRightAtTheNextStart) {
  local(Entry{"SMITH,JOHN"}.cr(1000).st('A').sec(3));
  local(Entry{"OLD,MAN"}.dr(300).st('D').sec(4));
  new_data({Entry{"NEW,PILOT"}.dr(1250).sec(1)});
  link_table("M0823.DBF", store::c_log_layout(), 2);
  {
    // The failure lasts as long as this object, so the block ends it before the recovery below
    // needs to erase files.
    FailNext pulled(os::FileOp::Erase, 50);  // the month file cannot leave the link
    EXPECT_THROW(link::SI1("D:\\VNTRL_T\\"), os::OsError);
  }
  ASSERT_TRUE(club.exists("LLINK.FLG"));
  // The saved copy holds the whole ledger, the archived entry too, so that putting it back
  // leaves nothing for the launch point's copy of that entry to come back in as a live one.
  const std::vector<std::string> whole = {"OLD,MAN|3.00|0.00|D|4", "SMITH,JOHN|0.00|10.00|A|3"};
  {
    auto secure = db::Table::open(club.path("SECURE.DBF"), db::Table::Mode::ReadOnly);
    ASSERT_EQ(secure->reccount(), 2u);
    EXPECT_EQ(entry_text(secure->rec_at(1)), whole[0]);  // saved in name order
    EXPECT_EQ(entry_text(secure->rec_at(2)), whole[1]);
  }
  EXPECT_TRUE(link_has("M0823.DBF"));
  // Still unanswered, because USED is written after the files have been taken. Answered earlier,
  // the data would be lost to the next start.
  EXPECT_EQ(link_text("F_L.ID"), "NEW 12/08/23\r\n\x1A\x1A");

  keys("{ENTER}");
  EXPECT_EQ(app::recover_link(), app::Recovery::Restored);
  store::OPEN_DBF_N();
  EXPECT_EQ(ledger(), whole);

  // A disk that fills after the merge: the ledger still goes back to how it was.
  ASSERT_TRUE(link_has("F_L.ID"));
  const std::string month = link_text("M0823.DBF");
  // With the month file off the link, the first erase that the import tries is the one of
  // LLINK.FLG, which is where the next failure has to fall.
  std::filesystem::remove(drive / "VNTRL_T" / "M0823.DBF");
  {
    FailNext full(os::FileOp::Erase, 1);  // LLINK.FLG cannot be removed
    EXPECT_THROW(link::SI1("D:\\VNTRL_T\\"), os::OsError);
  }
  {
    auto merged = db::Table::open(club.path("ACC.DBF"), db::Table::Mode::ReadOnly);
    // Two local entries and one from the link leave two: SMITH,JOHN is kept, NEW,PILOT comes in
    // and the archived OLD,MAN drops out. This is why the restored ledger is compared by its text
    // and not by its count.
    EXPECT_EQ(merged->reccount(), 2u);  // the merge was done when it failed
  }
  // The month file goes back so that the last import meets the medium as it first was.
  os::write_file(drive / "VNTRL_T" / "M0823.DBF", month);
  keys("{ENTER}");
  db::areas().close_all();
  EXPECT_EQ(app::recover_link(), app::Recovery::Restored);
  store::OPEN_DBF_N();
  EXPECT_EQ(ledger(), whole);

  // Run again with the medium in place, it all comes in, the month file leaves the link.
  EXPECT_TRUE(link::SI1("D:\\VNTRL_T\\"));
  EXPECT_EQ(ledger().size(), 2u);
  EXPECT_TRUE(club.exists("M0823.DBF"));
  EXPECT_FALSE(link_has("M0823.DBF"));
}

// The "where" line of the last entry in TBK.ERR.
std::string last_where(const std::string& log) {
  // Searches from the end, since the log may hold several entries. Without any such line the
  // result is empty.
  const std::size_t at = log.rfind("  where: ");
  if (at == std::string::npos) return {};
  // The label is 9 characters long with its blanks, so the text starts at at + 9 and runs up to
  // the line end. With no line end, the length is huge and substr stops at the end of the log.
  return log.substr(at + 9, log.find('\n', at) - at - 9);
}

TEST_F(ImportTest, AFailureHalfWayIsLoggedAsTheLinkImport) {
  local(Entry{"SMITH,JOHN"}.cr(1000).st('A'));
  new_data({Entry{"NEW,PILOT"}.dr(1250).sec(1)});
  link_table("M0823.DBF", store::c_log_layout(), 2);
  keys("{ENTER}");  // the note that the launch point's version is unknown
  {
    // EXPECT_EXIT runs its statement in a child process. Memory changed there is lost, but files
    // remain, so the log and the flag can be checked here afterwards. The lambda returns 0 or 2,
    // so exit code 1 can come just from the guard.
    FailNext pulled(os::FileOp::Erase, 50);
    // Through the program's own guard, as main runs it: the entry goes into the program folder.
    EXPECT_EXIT(os::run_guarded([] { return link::START_IMPO() ? 0 : 2; }),
                testing::ExitedWithCode(1), "tbk: tbk::os::OsError: cannot erase .*M0823.DBF");
  }
  const std::string log = club.read(os::kErrorLogName);
  EXPECT_EQ(last_where(log), "link import") << log;
  EXPECT_TRUE(club.exists("LLINK.FLG"));  // the next start puts the ledger back

  // A failure in the ledger merge names the merge too (here: no L_ACC.DBF to merge).
  std::filesystem::remove(club.path("L_ACC.DBF"));
  // Starts with an empty trail, so the text below comes from this call alone. LOOPBAK_AD is called
  // directly, without the import around it, and its step must still be readable after the
  // exception has been caught.
  os::clear_error_trail();
  EXPECT_THROW(link::LOOPBAK_AD(), os::OsError);
  EXPECT_EQ(os::error_trail(), "merging the launch point's ledger");
}

TEST_F(ImportTest, NeitherHandshakeFile) {
  // An empty ledger: only a link from the launch point can start it.
  link_dir();
  // This mark lies in the root of the drive, not in the link folder, and a refused start has to
  // remove it as well.
  os::write_text_file(drive / "TBK.ID", link::id_text());
  capture_at_keys();
  keys("{ENTER}");
  // False ends the start. An empty ledger with nothing to import gives the program no accounts to
  // work on, so there is no question to answer, just a message.
  EXPECT_FALSE(link::SI1("D:\\VNTRL_T\\"));
  EXPECT_TRUE(shot_with("Start with a link from the VANTREL Ferrule system."));
  EXPECT_FALSE(link_has("T.ID"));
  EXPECT_FALSE(os::file_exists(drive / "TBK.ID"));

  // With entries: a lost medium may be replaced (yes), or the right one fetched (no).
  local(Entry{"SMITH,JOHN"}.cr(1000).st('A'));
  link_dir();
  keys("Y");
  EXPECT_TRUE(link::SI1("D:\\VNTRL_T\\"));
  EXPECT_TRUE(link_has("T.ID"));
  keys("N{ENTER}");
  EXPECT_FALSE(link::SI1("D:\\VNTRL_T\\"));
  EXPECT_TRUE(shot_with("Re-run with correct Treasurer Link media in place"));
  // The run before wrote T.ID, so its absence shows that answering no takes the mark off a medium
  // that may be the wrong one.
  EXPECT_FALSE(link_has("T.ID"));
}

TEST_F(ImportTest, StartImportWithoutAMediumOffersTheOtherModes) {
  club.unmap_drive('D');
  struct Case {
    const char* keys;
    bool result, look, kill;
  };
  // Two insert messages, then the menu.
  const Case cases[] = {{"{ENTER}{ENTER}{ENTER}", true, true, false},
                        {"{ENTER}{ENTER}{DOWN}{ENTER}", true, false, true},
                        {"{ENTER}{ENTER}{ESC}", false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    // Both are cleared for each case, since a mode left on would skip the search for the medium
    // and its messages.
    ui::settings().LOOK = ui::settings().KILL_IMPOR = false;
    capture_at_keys();
    keys(c.keys);
    EXPECT_EQ(link::START_IMPO(), c.result);
    EXPECT_EQ(ui::settings().LOOK, c.look);
    EXPECT_EQ(ui::settings().KILL_IMPOR, c.kill);
    EXPECT_TRUE(shot_with("Check media is in drive D:   & write-protect is OFF."));
    EXPECT_TRUE(shot_with("No Data Link-Media.   Run in another mode?"));
    EXPECT_EQ(keys_left(), 0u);
  }
  // Browse and no-link mode never look for the medium.
  ui::settings().KILL_IMPOR = true;
  // The drive is still unmapped and no keys are waiting, so a true result means that nothing was
  // asked.
  EXPECT_TRUE(link::START_IMPO());
}

TEST_F(ImportTest, StartImportNotesAnOldLaunchPointAndEndsOnAnEmptyStart) {
  link_dir();
  // 75 is one below the 76 that the note asks for. The note does not stop the start; the first
  // Enter clears it and the second answers the message about the empty ledger, which does.
  on_link("L_VER.DAT", "075\r\n\x1A");
  capture_at_keys();
  keys("{ENTER}{ENTER}");
  EXPECT_FALSE(link::START_IMPO());
  EXPECT_TRUE(shot_with("Note:   For compatibilty FRL should be version 76 or higher."));
  EXPECT_TRUE(shot_with("Start with a link from the VANTREL Ferrule system."));
  // The path is kept without a drive letter.
  EXPECT_EQ(ui::settings().LINKPATH, "VNTRL_T\\");
}

}  // namespace
}  // namespace tbk::test
