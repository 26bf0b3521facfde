/*
 * Gives each name a file stem of its own, first by reducing the name to plain characters and then
 * by numbering those that clash. The constructor settles a whole list in two passes over the
 * sorted names; stem answers from by_name_ and settles an unknown name on the spot. Both share
 * taken_, the stems already spoken for, and next_suffix_, the last number tried for each natural
 * stem.
 */
#include "accounts/file_stem.h"

#include <algorithm>
#include <array>

#include "accounts/tables.h"
#include "platform/db/table.h"
#include "platform/db/xbase.h"

namespace tbk::accounts {

namespace {

// The plain letters of the accented letters of code page 437 (0x80-0xA5, and sharp s).
std::string_view plain_letters(unsigned char c) {
  // Indexed by the code less 0x80. An empty entry drops the character, and a two-letter one
  // lengthens the stem by two.
  static constexpr std::array<std::string_view, 0xA6 - 0x80> kFrom80 = {
      "C", "U",  "E",  "A", "A", "A", "A", "C", "E", "E", "E", "I", "I", "I", "A", "A",  // 80-8F
      "E", "AE", "AE", "O", "O", "O", "U", "U", "Y", "O", "U", "",  "",  "",  "",  "",   // 90-9F
      "A", "I",  "O",  "U", "N", "N",                                                    // A0-A5
  };
  if (c >= 0x80 && c < 0xA6) return kFrom80[c - 0x80];
  if (c == 0xE1) return "SS";
  return {};
}

// The report files the program writes under fixed names, and the families of them.
constexpr std::array<std::string_view, 24> kReportStems = {
    "ACCOUNT", "ACCSTATS", "ATOWS",  "CASH_BOX", "DCR",    "DEBT",     "DEBTSET", "DLS",
    "DREP",    "F_LOG",    "LAUNCH", "LF_LINKS", "LIMITS", "LOG_RECN", "L_TYPE",  "MERGE",
    "Q_LST",   "SALES",    "SETUP",  "SUMBAL",   "TACHO",  "TODAY",    "TPVDR",   "WP"};
constexpr std::array<std::string_view, 2> kReportFamilies = {"BANK_", "TRACE_"};
constexpr std::array<std::string_view, 4> kDevices = {"CON", "PRN", "AUX", "NUL"};

bool starts_with(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

// stem cut so that the number fits at its end within the width.
std::string numbered(const std::string& stem, int n) {
  // ALEXANDE with 1 gives ALEXAND1 and with 10 gives ALEXAN10, while a short stem keeps all its
  // letters: LEE gives LEE1. The min keeps the unsigned subtraction from wrapping below zero.
  const std::string digits = std::to_string(n);
  return stem.substr(0, kStemWidth - std::min(kStemWidth, digits.size())) + digits;
}

}  // namespace

std::string natural_stem(std::string_view name) {
  std::string stem;
  for (const char ch : name) {
    if (stem.size() >= kStemWidth) break;
    const auto c = static_cast<unsigned char>(ch);
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')
      stem += ch;
    else if (c >= 'a' && c <= 'z')
      stem += static_cast<char>(c - 'a' + 'A');
    else
      stem += plain_letters(c);
  }
  // A two-letter replacement added to seven characters makes nine, so the last one is cut here.
  if (stem.size() > kStemWidth) stem.resize(kStemWidth);
  return stem.empty() ? std::string("_") : stem;
}

bool reserved_stem(std::string_view stem) {
  if (std::find(kReportStems.begin(), kReportStems.end(), stem) != kReportStems.end()) return true;
  for (std::string_view family : kReportFamilies)
    if (starts_with(stem, family)) return true;
  if (std::find(kDevices.begin(), kDevices.end(), stem) != kDevices.end()) return true;
  // COM1-COM9 and LPT1-LPT9.
  return stem.size() == 4 && (starts_with(stem, "COM") || starts_with(stem, "LPT")) &&
         stem[3] >= '1' && stem[3] <= '9';
}

FileStems::FileStems(std::vector<std::string> names) {
  for (std::string& n : names) n = name15(n);
  // Sorting makes the result independent of the order the names came in, and unique drops only
  // neighbours, so it needs the sort before it.
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  // Every natural stem is spoken for before any numbered one is given out, so a numbered stem
  // can never take the stem a later name has of its own.
  std::vector<std::string> natural;
  natural.reserve(names.size());
  for (const std::string& n : names) {
    natural.push_back(natural_stem(n));
    taken_.insert(natural.back());
  }
  std::unordered_set<std::string> kept;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // The insert succeeds only for the first name with this stem. A reserved stem fails the test
    // before it, so even its first holder is numbered: DEBT becomes DEBT1.
    const bool first = !reserved_stem(natural[i]) && kept.insert(natural[i]).second;
    assign(names[i], first);
  }
}

FileStems FileStems::of_names_list() {
  db::Table& a = allname();
  const int field = a.field_index("NAME");
  std::vector<std::string> names;
  names.reserve(a.reccount());
  for (std::uint32_t r = 1, n = a.reccount(); r <= n; ++r)
    if (a.visible(r)) names.emplace_back(a.rec_at(r).raw(field));
  return FileStems(std::move(names));
}

const std::string& FileStems::assign(const std::string& name, bool first_holder) {
  std::string& slot = by_name_[name];
  const std::string natural = natural_stem(name);
  if (first_holder) return slot = natural;
  // A reference, so the count is kept and the next clash on this stem goes on from the last number
  // tried.
  int& next = next_suffix_[natural];
  for (;;) {
    std::string candidate = numbered(natural, ++next);
    // A numbered stem can itself be reserved or taken: a second COM passes over COM1 to COM9 and
    // gets COM10.
    if (reserved_stem(candidate) || !taken_.insert(candidate).second) continue;
    return slot = std::move(candidate);
  }
}

const std::string& FileStems::stem(std::string_view name) {
  const std::string key = name15(name);
  if (auto it = by_name_.find(key); it != by_name_.end()) return it->second;
  const std::string natural = natural_stem(key);
  // The insert both tests whether the stem is free and claims it.
  const bool free = !reserved_stem(natural) && taken_.insert(natural).second;
  return assign(key, free);
}

// Settles the whole names list at each call, so a loop over many people should keep one FileStems
// instead.
std::string FWHO(std::string_view name) { return FileStems::of_names_list().stem(name); }

}  // namespace tbk::accounts
