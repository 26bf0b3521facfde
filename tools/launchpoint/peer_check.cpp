/*
 * Compares two sets of ledger entries as multisets and words each difference as a line of text.
 * key_of reduces an entry to the fields that must agree, entries_not_returned counts equal keys on
 * both sides, and fields_of renders an entry for the message. Entries found in the export alone
 * are not reported.
 */
#include "peer_check.h"

#include <fmt/format.h>

#include <map>
#include <tuple>

namespace tbk::launchpoint {

namespace {

using Key = std::tuple<std::string, long, long, Pence, Pence, std::string, char, char>;

std::string rtrim(const std::string& s) {
  const auto e = s.find_last_not_of(' ');
  return e == std::string::npos ? std::string() : s.substr(0, e + 1);
}

Key key_of(const Entry& e) {
  return {rtrim(e.name), e.seconds,        e.date,     e.debit,
          e.credit,      rtrim(e.details), e.how_paid, e.code};
}

std::string money(Pence p) {
  // The sign is written apart because -50 / 100 is 0 and would lose it: -50 gives "-0.50".
  return fmt::format("{}{}.{:02}", p < 0 ? "-" : "", std::abs(p) / 100, std::abs(p) % 100);
}

std::string fields_of(const Entry& e) {
  return fmt::format(
      "DATE {} NAME \"{}\" DEBIT {} CREDIT {} DETAILS \"{}\" HOW_PAID \"{}\" CODE "
      "\"{}\" ENTRY_ID \"{}\" SECONDS {}",
      e.date == kNoDate ? std::string("none") : std::to_string(e.date), rtrim(e.name),
      money(e.debit), money(e.credit), rtrim(e.details), e.how_paid, e.code, e.entry_id, e.seconds);
}

}  // namespace

std::vector<std::string> entries_not_returned(const std::vector<Entry>& held,
                                              const std::vector<Entry>& exported) {
  std::map<Key, int> sent;
  for (const Entry& e : exported) ++sent[key_of(e)];
  std::map<Key, int> kept;
  std::vector<std::string> out;
  for (const Entry& e : held) {
    if (e.deleted || (e.entry_id != 'L' && e.entry_id != 'A')) continue;
    const Key k = key_of(e);
    // The running count pairs off equal entries: held three times and exported once, the second
    // and third are reported.
    const int seen = ++kept[k];
    auto it = sent.find(k);
    const int there = it == sent.end() ? 0 : it->second;
    if (seen > there) out.push_back("missing from the export: " + fields_of(e));
  }
  for (const auto& [k, n] : kept) {
    // A key absent from sent is inserted as 0, which cannot exceed n.
    const int there = sent[k];
    if (there > n) {
      for (const Entry& e : exported)
        if (key_of(e) == k) {
          out.push_back(fmt::format("{} times in the export, held {}: {}", there, n, fields_of(e)));
          break;
        }
    }
  }
  return out;
}

}  // namespace tbk::launchpoint
