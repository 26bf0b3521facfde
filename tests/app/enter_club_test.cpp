/*
 * Drives the ENTER_CLUB form with scripted keys. An accepted name goes to NAME in PARMS as typed
 * and to the CLUB_NAME setting without its outer blanks. A blank name is refused, and Esc leaves
 * the form only when a name is already stored.
 */
#include "app/enter_club.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app_fixture.h"
#include "platform/db/utils.h"

namespace tbk::app {
namespace {

using test::AppTest;

class EnterClubTest : public AppTest {
 protected:
  EnterClubTest() {
    auto path = club.path("PARMS.DBF");
    db::create_table(path, *db::parse_layout("NAME,C,40"));
    parms = &db::areas().use(path, 6);
    parms->append_blank();
    parms->commit();
    // Fills the row the box will cover, so a test can measure the box and see whether the screen
    // is put back.
    term::say(11, 0, std::string(80, '#'));
  }
  db::Table* parms = nullptr;
};

TEST_F(EnterClubTest, BlankNamesAreRefused) {
  capture_at_keys();
  // Enter on nothing, Enter on three spaces and Esc are all turned down, so the form asks for
  // another key and the script runs out.
  keys("{ENTER}   {ENTER}{ESC}");
  EXPECT_THROW(ENTER_CLUB(), term::OutOfKeys);  // still in the form
  ASSERT_FALSE(shots.empty());
  auto rows = test::lines_of(shots[0]);
  EXPECT_NE(rows[11].find("Enter Club Name"), std::string::npos);
  // 80 columns less the 19 marks still showing makes the box 61 wide.
  EXPECT_EQ(std::count(rows[11].begin(), rows[11].end(), '#'), 19);  // only outside the box
  EXPECT_NE(rows[12].find("Spell exactly as in Logkeeping System"), std::string::npos);
  EXPECT_EQ(db::ALLTRIM(parms->get_str("NAME")), "");
}

TEST_F(EnterClubTest, TheNameIsStoredAndTheScreenPutBack) {
  // The first Enter is refused because the name is still blank; typing then goes on in the same
  // form.
  keys("{ENTER}  Downland Gliding Club{ENTER}");
  ENTER_CLUB();
  EXPECT_EQ(db::TRIM(parms->get_str("NAME")), "  Downland Gliding Club");
  EXPECT_EQ(ui::settings().CLUB_NAME, "Downland Gliding Club");
  EXPECT_EQ(term::console().screen().row_text(11), std::string(80, '#'));
  EXPECT_EQ(term::cursor_shape(), term::CursorShape::Hidden);
}

// From System Setup: the stored name is shown, can be corrected, and still cannot be blanked.
TEST_F(EnterClubTest, AStoredNameCanBeCorrected) {
  struct Case {
    const char* keys;
    const char* stored;
  };
  const Case cases[] = {
      {"{END}{BS}{BS}{BS}{BS}Club{ENTER}", "Downland Gliding Club"},
      {"{C-Y}{ENTER}{ESC}", "Downland Gliding Clbu"},  // blanked: refused; Esc keeps the old
      {"{ENTER}", "Downland Gliding Clbu"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    // Each case starts from the misspelt name again, since the first one corrects it.
    parms->put_str("NAME", "Downland Gliding Clbu");
    parms->commit();
    capture_at_keys();
    keys(c.keys);
    ENTER_CLUB();
    ASSERT_FALSE(shots.empty());
    EXPECT_NE(test::lines_of(shots[0])[11].find("Enter Club Name Downland Gliding Clbu"),
              std::string::npos);
    EXPECT_EQ(db::TRIM(parms->get_str("NAME")), c.stored);
    EXPECT_EQ(ui::settings().CLUB_NAME, c.stored);
    EXPECT_EQ(keys_left(), 0u);
    shots.clear();
  }
}

}  // namespace
}  // namespace tbk::app
