/*
 * Checks how the unit in S_BASE.SBS is read and what CHECK_SOAR does when it differs from
 * SOAR_BASE in PARMS. launch_point_says writes the file, launch_point_unit parses it, and
 * CHECK_SOAR asks for a value if the file holds a usable unit other than SOAR_BASE. An accepted
 * answer is stored and the file removed; Esc leaves both as they were. A P change is recorded only
 * when the value stored is not the launch point's.
 */
#include "tariff/soaring_unit.h"

#include <gtest/gtest.h>

#include "aircraft_fixture.h"
#include "platform/os/file.h"

namespace tbk::tariff {
namespace {

class SoaringUnit : public test::AircraftTest {
 protected:
  std::filesystem::path unit_file() const { return club.path("S_BASE.SBS"); }
  void launch_point_says(std::string_view bytes) { os::write_file(unit_file(), bytes); }
};

TEST_F(SoaringUnit, TheLaunchPointsUnitIsTheNumberInTheFirstTwoCharacters) {
  EXPECT_EQ(launch_point_unit(), std::nullopt) << "no file";
  // At most two characters count, so "123" gives 12, and a line end after one digit is allowed. A
  // letter or sign spoils the whole value: "5x" gives nothing rather than 5, while "00" is a real
  // 0.
  const std::pair<const char*, std::optional<int>> cases[] = {{"05\r\n\x1A", 5},
                                                              {"12", 12},
                                                              {" 7", 7},
                                                              {"7\r\n", 7},
                                                              {"123", 12},
                                                              {"", std::nullopt},
                                                              {"ab", std::nullopt},
                                                              {"5x", std::nullopt},
                                                              {"-1", std::nullopt},
                                                              {"\r\n", std::nullopt},
                                                              {"00", 0}};
  for (const auto& [bytes, unit] : cases) {
    launch_point_says(bytes);
    EXPECT_EQ(launch_point_unit(), unit) << bytes;
  }
}

TEST_F(SoaringUnit, ADifferentUnitIsAskedForAndSentWhenItIsNotTheLaunchPoints) {
  // here is SOAR_BASE before the call and stored is its value after; sent means that a P change
  // was recorded, asked that the box was drawn.
  struct Case {
    const char* file;
    int here;
    const char* keys;
    int stored;
    bool sent, file_left, asked;
  };
  const Case cases[] = {
      {"05\r\n\x1A", 1, "{ENTER}", 5, false, false, true},  // the launch point's accepted
      {"05\r\n\x1A", 1, "2{ENTER}", 2, true, false, true},  // another value
      {"05\r\n\x1A", 1, "3{ESC}", 1, false, true, true},    // Esc: asked again next time
      {"05\r\n\x1A", 5, "", 5, false, true, false},         // the same unit
      {"00", 1, "{ENTER}4{ENTER}", 4, true, false, true},   // 0 is refused
      {"", 1, "", 1, false, true, false},
      {"ab", 1, "", 1, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.keys);
    launch_point_says(c.file);
    parms().put_int("SOAR_BASE", c.here);
    parms().commit();
    // changes and shots pile up over the cases, so both are emptied before each call.
    changes.clear();
    shots.clear();
    capture();
    keys(c.keys);
    CHECK_SOAR();
    EXPECT_EQ(keys_left(), 0u);
    EXPECT_EQ(parms().get_int("SOAR_BASE"), c.stored);
    EXPECT_EQ(changes, c.sent ? std::vector<std::string>{"P"} : std::vector<std::string>{});
    EXPECT_EQ(os::file_exists(unit_file()), c.file_left);
    EXPECT_EQ(shown("in the Logkeeping System."), c.asked);
  }
  std::filesystem::remove(unit_file());
  CHECK_SOAR();  // no file: nothing asked
  // Still 1 from the last case, whose unreadable file left SOAR_BASE alone.
  EXPECT_EQ(parms().get_int("SOAR_BASE"), 1);
}

TEST_F(SoaringUnit, TheBoxTellsBothUnitsAndOffersTheLaunchPoints) {
  launch_point_says("05\r\n\x1A");
  capture();
  keys("{ENTER}");
  CHECK_SOAR();
  // The first key read finds the box complete with its offer. SOAR_BASE is not set in this test,
  // so the 1 it shows is the fixture's.
  const term::Screen& s = shots.at(0);
  EXPECT_EQ(s.row_bytes(10, 10, 3), "\xC9\xCD\xCD");
  EXPECT_EQ(db::TRIM(s.row_text(11, 13, 57)),
            "The Soaring Minutes Charge base is set to  5 minute(s)");
  EXPECT_EQ(db::TRIM(s.row_text(12, 13, 57)), "in the Logkeeping System.");
  EXPECT_EQ(db::TRIM(s.row_text(13, 13, 57)), "Here it is set to  1");
  EXPECT_EQ(db::TRIM(s.row_text(14, 13, 57)), "Enter the correct value:  5");
  EXPECT_EQ(screen().find("Logkeeping"), std::string::npos) << "the box is gone";
}

}  // namespace
}  // namespace tbk::tariff
