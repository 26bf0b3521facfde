/*
 * Checks how monthly log files are picked out by name, and how names and dates turn into each
 * other. A name is M, two digits of month, two of year and .DBF. The date tests change the shared
 * database settings and reset them before and after, so the result does not hang on test order.
 */
#include "store/monthly_files.h"

#include <gtest/gtest.h>

#include "platform/db/xbase.h"
#include "platform/os/file.h"
#include "support/temp_club.h"

namespace tbk::store {
namespace {

std::vector<std::string> names(const std::vector<os::DirEntry>& entries) {
  std::vector<std::string> out;
  for (const auto& e : entries) out.push_back(e.name);
  return out;
}

TEST(MonthlyFiles, OnlyNineCharacterNamesWithFourDigits) {
  test::TempClub club;
  for (const char* f :
       {"M0823.DBF", "M1A23.DBF", "MAY23.DBF", "M12.DBF", "M0823.TXT", "C_LOG.DBF", "M0124.DBF"})
    club.write(f, "x");
  // The order is by name, not by time: January 2024 comes ahead of August 2023.
  EXPECT_EQ(names(GET_MFILES()), (std::vector<std::string>{"M0124.DBF", "M0823.DBF"}));

  const auto a = club.map_drive('A');
  os::write_file(a / "M1122.DBF", "x");
  EXPECT_EQ(names(GET_MFILES('A')), (std::vector<std::string>{"M1122.DBF"}));
  club.map_missing_drive('B');
  EXPECT_TRUE(GET_MFILES('B').empty());
}

TEST(MonthlyFiles, FirstDayOfTheMonthThroughTheYearWindow) {
  db::reset_settings();
  db::settings().epoch = 1973;
  EXPECT_EQ(FUNC1("M0823.DBF"), db::Date::from_ymd(2023, 8, 1));
  EXPECT_EQ(FUNC1("M1273.DBF"), db::Date::from_ymd(1973, 12, 1));
  // With the epoch at 1973 two-digit years run from 1973 to 2072, so 73 stays in the 1900s and 72
  // becomes 2072.
  EXPECT_EQ(FUNC1("M0172.DBF"), db::Date::from_ymd(2072, 1, 1));
  EXPECT_TRUE(FUNC1("M1323.DBF").empty());
  EXPECT_TRUE(FUNC1("MAY23.DBF").empty());
  EXPECT_EQ(FUNC2("M0823.DBF"), "01/08/23");
  db::reset_settings();
}

TEST(MonthlyFiles, FileOfADateWhateverTheDateFormat) {
  db::reset_settings();
  db::set_date_form("yyyy/mm/dd");
  EXPECT_EQ(monthly_file_name(db::Date::from_ymd(2023, 8, 31)), "M0823.DBF");
  EXPECT_EQ(monthly_file_name(db::Date::from_ymd(2000, 1, 1)), "M0100.DBF");
  EXPECT_EQ(monthly_file_name(db::Date()), "");
  db::reset_settings();
}

}  // namespace
}  // namespace tbk::store
