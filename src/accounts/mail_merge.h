// The mail-merge export: every account's balance with the holder's contact details, for a word
// processor to write to each member. MERGE.DBF holds every account; EMAIL.DBF the contactable
// ones with a usable e-mail address, SMAIL.DBF the debtors without one (to be posted); the same
// two as EMAIL.CSV and SMAIL.CSV (UTF-8, for programs that read no dBASE file); ALL.CSV the
// membership numbers with statement file and balance; MERGE.TXT says what was made. With
// statement files, each gets its PDF beside it, named in the CSV files' last column for a word
// processor to attach. The files are packed into MERGE.ZIP.
#pragma once

#include <array>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/xbase.h"

namespace tbk::accounts {

// One record of the mail-merge tables.
struct MergeRecord {
  std::string name;   // stored name; forenames first in the final files
  std::string first;  // the forenames, in the final files
  db::Money balance;  // + in credit, - in debt
  std::string email;
  std::array<std::string, 5> addr;
  std::string phone;
  db::Date date;  // the account's latest visible entry
  std::string number;
  std::string statement;  // file stem + ".TXT"
  std::string pdf;        // the statement's PDF (file stem + ".PDF"), when one was made
};

// Builds the mail-merge files, asking whether to make statement files, and shows MERGE.TXT.
void MERGE();

// True when the record's e-mail address is usable: not blank, with an "@" at some place p and
// its last "." after p + 1. An unusable address is blanked.
bool EMAILADDR(MergeRecord& r);
// True when a postal address is present: ADDR1, ADDR2 or ADDR3 not blank.
bool SMAILADDR(const MergeRecord& r);

// ALL.CSV: "'" + number + "','" + statement + "'," + balance for each record with a number.
void MAKETXT(const std::vector<MergeRecord>& records);

// True for a file the mail-merge run may delete before it makes statements: a DOS-style
// upper-case ".TXT" name whose stem is one of the program's reports or one of the statement
// stems given. A user's own notes beside the tables are never touched.
bool own_txt_file(std::string_view file_name, const std::set<std::string>& statement_stems);

}  // namespace tbk::accounts
