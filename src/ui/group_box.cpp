/*
 * Shows a tag list again and again until the user accepts, takes everything or gives up, then
 * joins the chosen entries into one string. The caller's vector is the working state: tags are
 * written into the entry texts, and the command rows are appended for the list and cut off before
 * returning.
 */
#include "ui/group_box.h"

#include <algorithm>

#include "platform/db/xbase.h"
#include "platform/term/console.h"
#include "ui/menu_box.h"
#include "ui/settings.h"
#include "ui/yn_box.h"

namespace tbk::ui {

namespace {

constexpr std::string_view kAll = " All >>>";
constexpr std::string_view kAccept = "<Accept Choice>";

bool tagged(const std::string& s) { return s.find(kTagMark) != std::string::npos; }

// The entry's text without its tag: up to the blank before the mark.
std::string untagged_text(const std::string& s) {
  // mark - 1 also drops the blank that tag puts before the mark; a mark in first place gives an
  // empty text, since 0 - 1 would wrap round.
  const std::size_t mark = s.find(kTagMark);
  if (mark == std::string::npos) return s;
  return s.substr(0, mark == 0 ? 0 : mark - 1);
}

void untag(std::string& s) { std::replace(s.begin(), s.end(), kTagMark, ' '); }

// The cut to width keeps repeated toggling from lengthening an entry, as untag leaves blanks
// behind: with width 5 a tagged entry has at most 7 characters.
void tag(std::string& s, std::size_t width) {
  s = s.substr(0, std::min(width, s.size())) + " " + kTagMark;
}

}  // namespace

std::string GROUP_BOX(std::vector<std::string>& items, std::string_view noun, bool offer_all) {
  const std::size_t n = items.size();
  // Entries passed in tagged count with their names too, so untagging and tagging one again
  // never cuts its name.
  std::size_t width = 0;
  for (const std::string& s : items) width = std::max(width, db::TRIM(untagged_text(s)).size());

  if (offer_all) items.emplace_back(kAll);
  items.emplace_back(kAccept);
  // The list counts from 1, so the first row after n entries is n + 1; -1 matches no answer when
  // that row is absent.
  const int all_item = offer_all ? static_cast<int>(n) + 1 : -1;
  const int accept_item = static_cast<int>(items.size());
  int highlight = offer_all ? all_item : accept_item;
  const std::string title = "Select " + std::string(noun) + ",  then  <Accept Choice>";

  std::string result;
  for (;;) {
    const int c = TAG_BOX(0, 5, 70, 22, settings().MENU_COL, items, title, true, highlight, false);
    if (c >= 1 && c <= static_cast<int>(n)) {
      std::string& s = items[c - 1];
      if (tagged(s))
        untag(s);
      else
        tag(s, width);
      highlight = std::max(1, c - 1);
      continue;
    }
    if (c != 0 && c == all_item) {
      result.clear();
      for (std::size_t i = 0; i < n; ++i) {
        // The mark has to go before the text is joined, or it would end up in the result; the
        // second loop then tags every entry for the caller.
        untag(items[i]);
        result += "~" + items[i];
      }
      for (std::size_t i = 0; i < n; ++i) tag(items[i], width);
      break;
    }
    if (c != 0 && c == accept_item) {
      result.clear();
      for (std::size_t i = 0; i < n; ++i)
        if (tagged(items[i])) result += "~" + untagged_text(items[i]);
      if (!result.empty()) break;
      if (YN_BOX(10, 10, settings().RED_COL, "Make a selection?     Y/N", true, 'Y')) continue;
      break;
    }
    if (term::lastkey() == term::key::Esc) {
      result.clear();
      break;
    }
  }
  // Reached on every normal way out, so the caller gets its entries back in the same number and
  // order.
  items.resize(n);
  return result;
}

}  // namespace tbk::ui
