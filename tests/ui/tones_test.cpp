/*
 * Checks which tunes reach the recording sound device, and that the SOUND field of an open PARMS
 * table can silence them; with no such table open they play.
 */
#include "ui/tones.h"

#include "platform/db/areas.h"
#include "platform/db/utils.h"
#include "support/temp_club.h"
#include "ui/ui_fixture.h"

namespace tbk::ui {
namespace {

class TonesTest : public test::UiTest {
 protected:
  std::vector<std::string> played() { return term::console().recorded_sound()->played(); }
};

TEST_F(TonesTest, PlaysEachTuneWhenParametersAreNotOpen) {
  GOODTONE();
  BADTONE();
  WARNTONE();
  EXPECT_EQ(played(), (std::vector<std::string>{"GOODTONE", "BADTONE", "WARNTONE"}));
}

TEST_F(TonesTest, GoodToneTakesAKeyTypedAhead) {
  term::put_key('y');
  GOODTONE();
  // The typed key is gone from the queue but still shows up as the last key read.
  EXPECT_EQ(term::console().keyboard().pending(), 0u);
  EXPECT_EQ(term::lastkey(), 'y');
}

TEST_F(TonesTest, SilentWhenSoundIsOff) {
  test::TempClub club;
  db::create_table("PARMS.DBF", db::Layout{{"SOUND", 'L', 1, 0}});
  db::Table& p = db::areas().use("PARMS.DBF", 6);
  p.append_blank();
  p.put_bool("SOUND", false);
  GOODTONE();
  BADTONE();
  WARNTONE();
  EXPECT_TRUE(played().empty());
  // The field is changed with the table still open, so WARNTONE has to look at it again on each
  // call.
  p.put_bool("SOUND", true);
  WARNTONE();
  EXPECT_EQ(played(), std::vector<std::string>{"WARNTONE"});
  db::areas().close_all();
}

}  // namespace
}  // namespace tbk::ui
