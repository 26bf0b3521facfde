// Change recording: which kinds of data the treasurer changed since the last export (UPDATE.ID)
// and since the last import (F_T.ID), the dates from which the changes apply, and the small
// files the export writes about them.
//
// Change letters: "A" the ledger, "H" membership classes and launch fees, "E" fee exceptions,
// "P" system parameters, "G" aircraft and soaring rates, "S" sundry sale items. A change-list
// file holds its letters newest first, two blanks, CR LF and 0x1A (plus the text writer's
// 0x1A); a letter occurs at most once, and readers only ask whether a letter is there.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/db/xbase.h"

namespace tbk::link {

// One kind of tariff or parameter change and what the export sends for it.
struct ChangeKind {
  char letter;             // in the change lists
  const char* date_field;  // effective-date field of the parameter record
  const char* date_file;   // written with that date and sent with the tables
  const char* tables[2];   // the tables sent ("" when only one)
};
// The kinds in the order the export sends them: S, H, E, P, G.
const std::array<ChangeKind, 5>& change_kinds();

// The empty list: two blanks, CR LF, 0x1A.
inline constexpr std::string_view kEmptyList = "  \r\n\x1A";

// The text of a change-list file in the program folder ("" when it does not exist).
std::string read_change_list(std::string_view file);
// Whether UPDATE.ID (changes not yet exported) holds the letter.
bool pending(char letter);
// Writes a change-list file holding no letter.
void reset_change_list(std::string_view file);

// Adds the letter to UPDATE.ID and then to F_T.ID, creating either with the empty list first.
void SET_EXPLST(char letter);

// Asks from when a change of kind "L", "S", "E", "P" or "G" applies, stores that date in the
// kind's effective-date field and records the kind's letter ("H" for "L"). For "L" and "S" the
// treasurer first confirms that changes were made. False (nothing recorded) in browse mode, on
// no or Esc to that question, or for any other kind.
bool APPLY_CHG_(std::string_view kind);

// Writes T_VER.DAT: the version text, CR LF, 0x1A.
void write_version_file();
// Writes a date file: the date in the current date format, CR LF, 0x1A.
void write_date_file(std::string_view file, db::Date date);

}  // namespace tbk::link
