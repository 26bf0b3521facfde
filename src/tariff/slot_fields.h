// Reading and writing the fields of a tariff slot: a class, a launch type or an exception.
//
// The tariff tables also come from the launch point, whose copy may lack a field or hold one
// of another type or width. Reading such a field gives blank, 0 or false; writing it does
// nothing. A write that would not change the value read leaves the record alone, so a value
// the screens cannot show (a fee too wide for its field, shown as asterisks) stays as it was
// unless the treasurer types over it.
#pragma once

#include <string>
#include <string_view>

#include "platform/db/table.h"
#include "platform/db/xbase.h"

namespace tbk::tariff {

// The field's position when the table has it with this type ('C', 'N', 'L', 'D'); -1 otherwise.
int field_of(const db::Table& t, std::string_view name, char type);

std::string str_of(const db::Rec& r, std::string_view field);  // as stored, trailing blanks too
db::Money money_of(const db::Rec& r, std::string_view field);
int int_of(const db::Rec& r, std::string_view field);
bool flag_of(const db::Rec& r, std::string_view field);
// The same of the current record.
std::string str_of(const db::Table& t, std::string_view field);
db::Money money_of(const db::Table& t, std::string_view field);
int int_of(const db::Table& t, std::string_view field);
bool flag_of(const db::Table& t, std::string_view field);

// Into the current record, committed; only when the value differs from the one read.
void set_str(db::Table& t, std::string_view field, std::string_view value);
void set_money(db::Table& t, std::string_view field, db::Money value);
void set_int(db::Table& t, std::string_view field, int value);
void set_flag(db::Table& t, std::string_view field, bool value);
void set_date(db::Table& t, std::string_view field, db::Date value);

// A slot's name (MEMBER of a class, TYPE of a launch type, DETAILS of an exception) trimmed of
// blanks on both sides and upper-cased, for the comparisons that ignore case.
std::string folded(std::string_view name);

}  // namespace tbk::tariff
