// Field bytes: how C, N, D and L values are stored in a record and read back. Engine-internal
// (used by the table, its indexes and the utilities).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/db/layout.h"
#include "platform/db/table.h"
#include "platform/db/xbase.h"

namespace tbk::db::fields {

// Stores n into an N(len,dec) field; false (and asterisks) when it does not fit.
bool put_num(char* out, int len, int dec, double n);
bool put_money(char* out, int len, int dec, Money m);
bool put_int(char* out, int len, int dec, std::int64_t v);
void put_date(char* out, Date d);  // 8 bytes
void put_str(char* out, int len, std::string_view s);

double num(std::string_view b);
// Rounded to pence half away from zero beyond 2 decimals; 0 for an overflow (asterisks, or a
// value beyond Money::kMaxPence), as xBase reads asterisks.
Money money(std::string_view b);
// Rounded half away from zero; 0 for an overflow, as money.
std::int64_t integer(std::string_view b);
Date date(std::string_view b);  // invalid -> empty
bool logical(std::string_view b);

// Whether stored bytes are a value of that type as this engine reads them: N blank, all
// asterisks, or [blanks][sign]digits[.digits][blanks]; D blank, zeros or a real YYYYMMDD.
bool valid_num(std::string_view b);
bool valid_date(std::string_view b);
// Value, Overflow (asterisks, or beyond what a Money holds) or Bad (not valid_num).
ValueState num_state(std::string_view b);

}  // namespace tbk::db::fields
