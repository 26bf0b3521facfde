/*
 * Checks the list of existing reports: its order, its layout and its keys. Files are given fixed
 * modification times, because the list is sorted by them, and VIEW_TXT is then run with scripted
 * keys. What the list did is judged by the files left in the club folder, the tunes played and the
 * screens captured at key reads, since the list has left the screen when VIEW_TXT returns.
 */
#include "ui/report_list.h"

#include <chrono>

#include "report_fixture.h"

namespace tbk::ui {
namespace {

class ReportListTest : public test::ReportTest {
 protected:
  // A report file with a modification time hours after the club's clock start.
  void report_at(std::string_view name, int hour, int minute, std::size_t size) {
    // The time has to be set after writing, since writing the file gives it the current time.
    club.write(name, std::string(size, 'r'));
    const auto when = std::chrono::system_clock::from_time_t(std::mktime(new_tm(hour, minute)));
    std::filesystem::last_write_time(club.path(name),
                                     std::filesystem::file_time_type::clock::from_sys(when));
  }
  // Returns a pointer to one static object, which the next call overwrites, so the result must be
  // used at once. It is not const because mktime writes to it.
  static std::tm* new_tm(int hour, int minute) {
    static std::tm t{};
    t = std::tm{};
    t.tm_year = 2023 - 1900;
    // Months count from 0, so 7 is August, shown as 08 in the list.
    t.tm_mon = 7;
    t.tm_mday = 14;
    t.tm_hour = hour;
    t.tm_min = minute;
    // A negative value lets mktime work out whether summer time applies; a fixed 0 could move the
    // hour shown in zones that have it in August.
    t.tm_isdst = -1;
    return &t;
  }
  // Some screen seen at a key read has this text at this place.
  bool seen(int row, int col, std::string_view text) const {
    // Looks through all captured screens, because a question or the viewer may be gone again by
    // the last one.
    for (const term::Screen& s : screens)
      if (s.row_text(row, col, static_cast<int>(text.size())) == text) return true;
    return false;
  }
};

TEST_F(ReportListTest, NoReportsSaysSo) {
  club.write("ACC.DBF", "x");
  capture_at_keys();
  keys("{WAIT 0.5}{SPACE}");
  VIEW_TXT();
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_EQ(screens[0].row_text(11, 27, 22), "   NO REPORTS EXIST   ");
}

TEST_F(ReportListTest, ListsTheReportsNewestFirst) {
  // Written in an order that matches neither the expected list nor its reverse, and sorting by
  // name would give MID, NEW, OLD. Only the times can produce NEW, MID, OLD.
  report_at("OLD.TXT", 9, 5, 1234);
  report_at("NEW.TXT", 16, 45, 99);
  report_at("MID.TXT", 12, 0, 123456);
  const std::vector<os::DirEntry> files = report_files();
  ASSERT_EQ(files.size(), 3u);
  EXPECT_EQ(report_entry(files[0]), "14/08/23  16:45:00     99  NEW.TXT  ");
  EXPECT_EQ(report_entry(files[1]), "14/08/23  12:00:00 123456  MID.TXT  ");
  EXPECT_EQ(report_entry(files[2]), "14/08/23  09:05:00   1234  OLD.TXT  ");

  capture_at_keys();
  keys("{ESC}");
  fill_pattern();
  const std::string before = screen().text();
  VIEW_TXT();
  ASSERT_EQ(screens.size(), 1u);
  const term::Screen& s = screens[0];
  EXPECT_EQ(s.row_text(1, 20, 22), "   3 EXISTING REPORTS ");
  EXPECT_EQ(s.row_text(2, 17, 28), "(listed in production order)");
  EXPECT_EQ(s.row_text(4, 1, 52), " Date      Time       Size  Filename                ");
  // The entries begin on row 6, one to a row, so the third and oldest is on row 8.
  EXPECT_EQ(s.row_text(6, 2, 56), db::PADR("14/08/23  16:45:00     99  NEW.TXT  ", 56));
  EXPECT_EQ(s.row_text(8, 2, 56), db::PADR("14/08/23  09:05:00   1234  OLD.TXT  ", 56));
  EXPECT_EQ(s.row_text(23, 2, 57), "ENTER: view.  F9: delete.  F10: delete all.  ESC to exit.");
  EXPECT_EQ(s.row_bytes(0, 0, 1), "\xC9");  // double frame
  EXPECT_EQ(s.row_bytes(5, 1, 1), "\xDA");  // inner single frame
  EXPECT_EQ(s.row_bytes(24, 59, 1), "\xBC");
  EXPECT_EQ(screen().text(), before);
}

TEST_F(ReportListTest, WithFourDigitYearsTheDateColumnShowsTwo) {
  report_at("A.TXT", 9, 5, 10);
  const std::pair<const char*, const char*> cases[] = {
      {"dd/mm/yyyy", "14/08/23"}, {"mm/dd/yyyy", "08/14/23"}, {"yyyy/mm/dd", "23/08/14"}};
  for (const auto& [form, shown] : cases) {
    ASSERT_TRUE(db::set_date_form(form));
    EXPECT_EQ(report_entry(report_files().at(0)),
              std::string(shown) + "  09:05:00     10  A.TXT  ");
    // The two-digit year is for the column only; the form in force must be unchanged after the
    // entry is made.
    EXPECT_EQ(db::settings().date_form, form);
  }
  // Put back the form with two-digit years, which the dates expected elsewhere in these tests are
  // written in.
  db::set_date_form("dd/mm/yy");
}

TEST_F(ReportListTest, EnterViewsTheReportAndTheListGoesOnAfterIt) {
  report_at("A.TXT", 10, 0, 10);
  report_at("B.TXT", 11, 0, 10);
  capture_at_keys();
  // B (newest) is viewed; the list then starts on A, which F9 deletes.
  keys("{ENTER}{ESC}{F9}Y{ESC}");
  VIEW_TXT();
  EXPECT_TRUE(club.exists("B.TXT"));
  EXPECT_FALSE(club.exists("A.TXT"));
  EXPECT_TRUE(seen(0, 9, "Report File: B.TXT      F7 Prints to file            Esc exits"));
}

TEST_F(ReportListTest, F9AsksBeforeDeletingAndF10DeletesEveryReport) {
  report_at("A.TXT", 10, 0, 10);
  report_at("B.TXT", 11, 0, 10);
  club.write("KEEP.DBF", "x");
  capture_at_keys();
  // N leaves B.TXT, the newest, in place; Y to F10 then deletes both reports, and the space
  // answers what follows. No Esc is needed, as the list ends when no report is left.
  keys("{F9}N{F10}Y{WAIT 2}{SPACE}");
  VIEW_TXT();
  EXPECT_FALSE(club.exists("A.TXT"));
  EXPECT_FALSE(club.exists("B.TXT"));
  EXPECT_TRUE(club.exists("KEEP.DBF"));
  EXPECT_TRUE(seen(11, 5, "DELETE FILE B.TXT?  Y/N"));
  EXPECT_TRUE(seen(11, 5, "DELETE ALL REPORT FILES? Y/N"));
}

TEST_F(ReportListTest, TheListRingsAtEitherEnd) {
  report_at("A.TXT", 10, 0, 10);
  // With one entry, Up is already at the top and Down at the bottom, so each rings once.
  keys("{UP}{DOWN}{ESC}");
  VIEW_TXT();
  EXPECT_EQ(tunes(), (std::vector<std::string>{"BELL", "BELL"}));
}

}  // namespace
}  // namespace tbk::ui
