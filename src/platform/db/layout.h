// A table's layout: its fields in order, as the file's field descriptors give them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tbk::db {

// One field: an upper-case name of at most 10 characters, a type (C, N, D or L), a width and,
// for N fields, the number of decimals. D fields are 8 wide, L fields 1.
struct FieldSpec {
  std::string name;
  char type = 'C';
  int len = 1;
  int dec = 0;

  friend bool operator==(const FieldSpec&, const FieldSpec&) = default;
};

using Layout = std::vector<FieldSpec>;

// Why a layout cannot be a DBF's ("" when it can): names 1-10 characters of A-Z 0-9 _ starting
// with a letter, not repeated; C 1-255 (up to 65535 with the high byte in the decimals),
// N 1-19 with dec <= len-2 when dec > 0 (dec < 16), D 8, L 1; record length below 65536.
std::string layout_problem(const Layout& layout);
// "NAME,C,15,0;DEBIT,N,8,2" (spaces allowed, dec may be left out); nullopt when malformed.
std::optional<Layout> parse_layout(std::string_view text);
// The same text form.
std::string format_layout(const Layout& layout);

}  // namespace tbk::db
