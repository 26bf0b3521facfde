// Menus as tables: one row per item, holding the item's text and what choosing it does, so the
// wording and the actions cannot drift apart, and an item whose screen is not built yet can be
// told from the table itself.
#pragma once

#include <string>
#include <vector>

namespace tbk::ui {

// One item of a menu whose actions are of type Action (a plain function pointer).
template <class Action>
struct MenuRow {
  std::string text;
  Action action = nullptr;  // none: a blank row or a heading, which does nothing
  bool guarded = false;     // the browse-mode guard OK is asked before anything else
};

// "Not available yet" in a message box, for an item whose screen is not built yet.
void not_available();

namespace detail {
template <class Action>
struct NotBuilt;
template <class R, class... Args>
struct NotBuilt<R (*)(Args...)> {
  static R action(Args...) {
    not_available();
    return R();
  }
};
}  // namespace detail

// The action of an item whose screen is not built yet, in a menu with actions of type Action:
// says so and answers the default result (nothing changed).
template <class Action>
inline constexpr Action not_built = &detail::NotBuilt<Action>::action;

template <class Action>
bool is_placeholder(const MenuRow<Action>& row) {
  return row.action == not_built<Action>;
}

// The texts in menu order, as MENU_BOX shows them.
template <class Action>
std::vector<std::string> menu_texts(const std::vector<MenuRow<Action>>& rows) {
  std::vector<std::string> out;
  out.reserve(rows.size());
  for (const auto& r : rows) out.push_back(r.text);
  return out;
}

// The texts of the rows whose action is still not_built.
template <class Action>
std::vector<std::string> placeholder_texts(const std::vector<MenuRow<Action>>& rows) {
  std::vector<std::string> out;
  for (const auto& r : rows)
    if (is_placeholder(r)) out.push_back(r.text);
  return out;
}

}  // namespace tbk::ui
