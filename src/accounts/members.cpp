/*
 * Answers membership questions by looking a name up in the member list and comparing its class
 * code with codes gathered from the class table. The codes are gathered afresh on each call, so
 * changes to the class table take effect at once.
 */
#include "accounts/members.h"

#include "accounts/tables.h"
#include "platform/db/index.h"
#include "platform/db/xbase.h"

namespace tbk::accounts {

namespace {

// The member-list record of a name, 0 when the name is not in it.
std::uint32_t member_record(std::string_view name) {
  return find_name(pilots(), kPilotsOrder, name);
}

bool has_class_of(std::string_view name, const std::string& codes) {
  const std::uint32_t n = member_record(name);
  if (n == 0) return false;
  const std::string code = pilots().rec_at(n).get_str("MEMB_CODE");
  // A blank code is refused before the search, because class_codes can return a blank for a named
  // class without a code.
  return !code.empty() && code != " " && codes.find(code[0]) != std::string::npos;
}

}  // namespace

std::string class_codes(int n_type) {
  db::Table& t = l_fee();
  std::string codes;
  auto take = [&](std::uint32_t recno) {
    if (!t.visible(recno)) return;
    const db::Rec r = t.rec_at(recno);
    // Only classes with a name count, each adding at most one character.
    if (r.get_int("N_TYPE") == n_type && !db::TRIM(r.get_str("MEMBER")).empty())
      codes += r.get_str("CODE").substr(0, 1);
  };
  // Class-name order; the class table's own order when it has no class-name index.
  if (const db::Index* ix = t.find_index(kLFeeOrder)) {
    for (std::size_t p = 0, n = ix->size(); p < n; ++p) take(ix->recno_at(p));
  } else {
    for (std::uint32_t r = 1; r <= t.reccount(); ++r) take(r);
  }
  return codes;
}

std::string CLUBSTRING() { return class_codes(1); }
std::string TEMPSTRING() { return class_codes(2); }

bool IS_CLUBMEM(std::string_view name) { return has_class_of(name, CLUBSTRING()); }
bool IS_TEMPMEM(std::string_view name) { return has_class_of(name, TEMPSTRING()); }

bool IS_NOTMEMB(std::string_view name) { return member_record(name) == 0; }

bool IS_NON_MEM(std::string_view name) {
  const std::uint32_t n = member_record(name);
  // The test for 0 comes first so that record 0 is never read.
  return n == 0 || pilots().rec_at(n).get_bool("NON_MEMB");
}

}  // namespace tbk::accounts
