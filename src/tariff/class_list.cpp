/*
 * Looks up class slots by record number, so a filter on L_FEE makes no difference and the pointer
 * does not move. Only the test for a temporary class depends on the current record.
 */
#include "tariff/class_list.h"

#include <algorithm>

#include "platform/db/xbase.h"
#include "tariff/slot_fields.h"
#include "tariff/tariff_context.h"

namespace tbk::tariff {

std::vector<std::uint32_t> named_classes() {
  const db::Table& t = l_fee();
  std::vector<std::pair<std::string, std::uint32_t>> named;
  for (std::uint32_t r = 1; r <= t.reccount(); ++r) {
    const std::string name = str_of(t.rec_at(r), "MEMBER");
    if (!db::ALLTRIM(name).empty()) named.emplace_back(name, r);
  }
  // Names were gathered in record order, and the stable sort keeps that order among equal names.
  std::stable_sort(named.begin(), named.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::uint32_t> out;
  out.reserve(named.size());
  for (const auto& n : named) out.push_back(n.second);
  return out;
}

std::string class_name(std::uint32_t slot) {
  const db::Table& t = l_fee();
  if (slot < 1 || slot > t.reccount()) return std::string(8, ' ');
  return db::PADR(str_of(t.rec_at(slot), "MEMBER"), 8);
}

bool class_name_taken(std::string_view name, std::uint32_t except) {
  const std::string wanted = folded(name);
  const db::Table& t = l_fee();
  // Free slots are compared too, so a blank name can count as taken; ask_name refuses blanks
  // beforehand.
  for (std::uint32_t r = 1; r <= t.reccount(); ++r)
    if (r != except && folded(str_of(t.rec_at(r), "MEMBER")) == wanted) return true;
  return false;
}

bool is_temporary() { return int_of(l_fee(), "N_TYPE") == 2; }

}  // namespace tbk::tariff
