#include "ui/menu_keys.h"

#include <vector>

#include "platform/db/xbase.h"
#include "platform/term/console.h"
#include "ui/msg_box.h"
#include "ui/settings.h"
#include "ui/toolkit_state.h"

namespace tbk::ui {

namespace {

bool is_search_key(int k) {
  return (k >= 'A' && k <= 'Z') || (k >= 'a' && k <= 'z') || (k >= '0' && k <= '9');
}

// Replaces the type-ahead with this key, as the list's next key.
void stuff(int k) { term::console().keyboard().keyboard(std::span<const int>(&k, 1)); }

// Mode 0, 1, 2 and 4, alike for menus and tag lists.
term::PickAnswer common(term::PickMode mode, bool wrap) {
  switch (mode) {
    case term::PickMode::Top:
      if (wrap) stuff(term::key::CtrlPgDn);
      return term::PickAnswer::Continue;
    case term::PickMode::Bottom:
      if (wrap) stuff(term::key::CtrlPgUp);
      return term::PickAnswer::Continue;
    case term::PickMode::Empty:
      MSG_BOX(22, 0, settings().MESS_COL, "NO ITEMS", 1);
      return term::PickAnswer::Abandon;
    default:
      return term::PickAnswer::Continue;
  }
}

}  // namespace

int MENSEEK(std::string_view prefix, std::span<const std::string> items, int current) {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (db::UPPER(items[i]).starts_with(prefix)) return static_cast<int>(i) + 1 - current;
  return kNotFound;
}

term::PickAnswer MEN_BOX_UD(term::PickMode mode, int current, std::span<const std::string> items,
                            bool wrap) {
  if (mode != term::PickMode::Key) return common(mode, wrap);
  const int k = term::lastkey();
  if (k == term::key::Esc) return term::PickAnswer::Abandon;
  if (k == term::key::Enter) return term::PickAnswer::Select;
  if (!is_search_key(k)) return term::PickAnswer::Continue;

  std::string& prefix = toolkit_state().search_prefix;
  const std::string typed = db::UPPER(std::string(1, static_cast<char>(k)));
  prefix += typed;
  int d = MENSEEK(prefix, items, current);
  if (d == kNotFound) {
    prefix = typed;
    d = MENSEEK(prefix, items, current);
  }
  if (d != kNotFound && d != 0) {
    const std::vector<int> moves(d > 0 ? d : -d, d > 0 ? term::key::Down : term::key::Up);
    // A long menu can need more moves than the type-ahead holds; the rest would be dropped
    // and the bar stop short. MENU_BOX puts the capacity back when it ends.
    term::Keyboard& kb = term::console().keyboard();
    if (moves.size() > kb.typeahead()) kb.set_typeahead(moves.size());
    kb.keyboard(std::span<const int>(moves));
  }
  return term::PickAnswer::Continue;
}

term::PickAnswer TAG_BOX_UD(term::PickMode mode, int, std::span<const std::string>, bool wrap) {
  if (mode != term::PickMode::Key) return common(mode, wrap);
  const int k = term::lastkey();
  if (k == term::key::Esc) return term::PickAnswer::Abandon;
  if (k == term::key::Enter) return term::PickAnswer::Select;
  return term::PickAnswer::Jump;
}

}  // namespace tbk::ui
