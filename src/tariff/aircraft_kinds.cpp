/*
 * Translates class letters and minimum status numbers to text and to menu choices and back. The
 * class menu is built from kAircraftKinds in table order, so the position chosen leads straight
 * back to the letter; reordering the table reorders the menu. Status levels work the same way
 * through their distance from kFirstLevel, with "OWNERS ONLY" handled apart.
 */
#include "tariff/aircraft_kinds.h"

#include <vector>

#include "platform/db/xbase.h"
#include "tariff/slot_fields.h"
#include "tariff/tariff_context.h"
#include "ui/menu_box.h"
#include "ui/settings.h"

namespace tbk::tariff {

namespace {

constexpr int kLastLevel = 12;

// Indexed by status minus 5, so the order is fixed by the stored numbers: 5 is the first name, 12
// the eighth.
constexpr std::array<std::string_view, kLastLevel - kFirstLevel + 1> kLevelNames = {
    "Early Single Seaters", "Pre-Bronze", "Bronze",         "Silver",
    "Passenger Carrier",    "Basic Inst", "Asssistant Cat", "Full Cat"};

constexpr std::string_view kOwnersOnlyName = "OWNERS ONLY";

bool is_one_of(char letter, std::string_view letters) {
  return letter != '\0' && letters.find(letter) != std::string_view::npos;
}

}  // namespace

char class_letter(std::string_view desc) { return desc.empty() ? ' ' : desc.front(); }

std::string AC_TYPE(char letter) {
  for (const AircraftKind& k : kAircraftKinds)
    if (k.letter == letter) return std::string(k.description);
  return {};
}

bool is_single_seater(char letter) { return is_one_of(letter, "ADEG"); }
bool is_two_seater(char letter) { return is_one_of(letter, "BCFH"); }
bool has_engine(char letter) { return is_one_of(letter, "CDGH"); }

std::string GLIDER_STA(int value) {
  // Must come before the upper limit test, which 99 would also meet and so show as a blank.
  if (value == kOwnersOnly) return std::string(kOwnersOnlyName);
  if (value == kNoMinimum || value > kLastLevel) return " ";
  if (value < kFirstLevel) return std::string(kLevelNames.front());
  // Status 7 gives index 2, "Bronze".
  return std::string(kLevelNames[static_cast<std::size_t>(value - kFirstLevel)]);
}

int GLIDER_STA(std::string_view registration, int def) {
  std::vector<std::string> items(kLevelNames.begin(), kLevelNames.end());
  const bool owners = def == kOwnersOnly;
  if (owners) items.emplace_back(kOwnersOnlyName);
  int initial = 1;
  if (owners)
    initial = static_cast<int>(items.size());
  else if (def >= kFirstLevel && def <= kLastLevel)
    initial = def - kFirstLevel + 1;
  // Menu positions count from 1: def 7 opens on item 3, and choosing item 3 gives 3 - 1 + 5 = 7
  // again. Item 9 needs its own case, as the same sum would make it 13.
  const int chosen =
      ui::MENU_BOX(4, 39, 40, static_cast<int>(items.size()), ui::settings().MENU_COL, items,
                   " Select minimum level to fly " + std::string(registration), false, initial);
  return owners && chosen == static_cast<int>(items.size()) ? kOwnersOnly
                                                            : chosen - 1 + kFirstLevel;
}

char GET_SS_MG(std::string_view type, std::string_view registration) {
  std::vector<std::string> items;
  int initial = 1;
  // Read from the table, not derived from the arguments, so the caller decides by the current
  // record where the menu opens.
  const char current = class_letter(str_of(gliders(), "DESC"));
  for (const AircraftKind& k : kAircraftKinds) {
    items.emplace_back(k.menu_item);
    if (k.letter == current) initial = static_cast<int>(items.size());
  }
  const std::string title = db::TRIM(type) + std::string(8, ' ') + db::ALLTRIM(registration) + " ?";
  const int chosen = ui::MENU_BOX(12, 20, 38, static_cast<int>(items.size()),
                                  ui::settings().MENU_COL, items, title, false, initial);
  // Relies on a choice of at least 1, which is why the menu is opened without Esc.
  return kAircraftKinds[static_cast<std::size_t>(chosen - 1)].letter;
}

}  // namespace tbk::tariff
