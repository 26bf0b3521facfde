// The menu items still waiting for their screens. Each screen that is built takes its items
// out of the list below, so the list shrinks as the program grows.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "accounts/personal.h"
#include "app/reports_menu.h"
#include "app/setup_menu.h"
#include "app/tasks.h"
#include "app_fixture.h"
#include "flylog/review.h"
#include "store/pay_rules.h"
#include "store/system_setup.h"

namespace tbk::app {
namespace {

using test::AppTest;
using Placeholders = std::map<std::string, std::set<std::string>>;

// The items of the rows still on ui::not_built, as the menu shows them (trimmed, without the
// setup menu's bracket).
template <class Action>
void collect(std::set<std::string>& into, const std::vector<ui::MenuRow<Action>>& rows,
             std::size_t width = std::string::npos) {
  for (const std::string& text : ui::placeholder_texts(rows))
    into.insert(db::TRIM(text.substr(0, width)));
}

TEST_F(AppTest, MenuItemsStillWaitingForTheirScreens) {
  const Placeholders expected = {
      {"TASKS", {}},      {"SETUPALL", {}}, {"PERS_01", {}}, {"SET_PAYRUL", {}},
      {"SET_SYSTEM", {}}, {"TACCREPS", {}}, {"REVIEW", {}},
  };

  Placeholders found;
  // Every wording the main menu can take: no flag, every flag; interest charged or not; a
  // manual archive or not.
  for (const AttentionFlags& flags : {AttentionFlags{}, AttentionFlags{true, true, true, true}})
    for (bool interest_charging : {false, true})
      for (int arc_days : {0, 180})
        collect(found["TASKS"], main_menu(flags, interest_charging, arc_days));
  collect(found["SETUPALL"], setup_menu(), 42);
  for (const char* balance : {"0.00", "-3.00", "12.50"})
    collect(found["PERS_01"], accounts::PERS_ITEMS(*db::Money::parse(balance)));
  collect(found["SET_PAYRUL"], store::pay_rules_menu());
  collect(found["SET_SYSTEM"], store::system_setup_menu());
  collect(found["REVIEW"], flylog::review_menu());
  for (bool tacho_file : {false, true}) collect(found["TACCREPS"], reports_menu(tacho_file));
  EXPECT_EQ(found, expected);
}

}  // namespace
}  // namespace tbk::app
