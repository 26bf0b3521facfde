// A person's file stem (FWHO): the name of the person's statement file, stem + ".TXT", in the
// program folder; the mail-merge files carry the same name.
//
// A stem is at most 8 characters of A-Z, 0-9 and "_", never empty. It is taken from the name
// as the tables hold it, surname first, then forenames: a-z are upper-cased, the accented
// letters of code page 437 become their plain letters (MÜLLER gives MULLER), every other
// character (the comma, blanks, punctuation, "/" and ".") is dropped, and a name left with
// nothing gives "_". So a stem can only ever name a plain file in the program folder.
//
// Two people must never share a statement file, so stems are settled over the whole names list
// ALLNAME in name order, not per run: the first name of a shared stem keeps it and each later
// one gets a distinct stem ending in a number (ALEXANDE, ALEXAND1, ALEXAND2, ...). A stem
// that the program uses for its own report files (SUMBAL, WP, ...) or that DOS keeps for a
// device (CON, PRN, LPT1, ...) is never given, not even to the first. A single statement and
// a batch therefore give a person the same file as long as the names list is the same.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace tbk::accounts {

inline constexpr std::size_t kStemWidth = 8;

// The stem a name has before the names list is looked at.
std::string natural_stem(std::string_view name);

// True for a stem that is not given to anybody: the program's own report files and the DOS
// device names.
bool reserved_stem(std::string_view stem);

// The stems of a names list, settled once.
class FileStems {
 public:
  // Names in any order (15 characters, or trimmed); duplicates count once.
  explicit FileStems(std::vector<std::string> names);
  // The stems of the names list ALLNAME as it is now.
  static FileStems of_names_list();

  // The name's stem. A name that is not in the list gets a stem no name of the list has (and
  // keeps it for later calls on this object).
  const std::string& stem(std::string_view name);
  // stem + ".TXT".
  std::string file(std::string_view name) { return stem(name) + ".TXT"; }

 private:
  const std::string& assign(const std::string& name, bool first_holder);

  std::unordered_map<std::string, std::string> by_name_;
  std::unordered_set<std::string> taken_;
  std::unordered_map<std::string, int> next_suffix_;  // by natural stem
};

// The file stem of one name over the names list as it is now.
std::string FWHO(std::string_view name);

}  // namespace tbk::accounts
