// A table's layout: its fields in order, as the file's field descriptors give them.
#pragma once

#include <string>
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

}  // namespace tbk::db
