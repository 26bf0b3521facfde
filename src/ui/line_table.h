// The line table LINE (LINE.DBF in the program folder, one field LINE C 80): a text file held
// one line per record, for the report viewer's browse and for printing.
//
// It is empty between uses. A longer line is cut to 80 characters; a shorter one is padded
// with blanks when it is written out again.
#pragma once

#include <filesystem>
#include <string>

#include "platform/db/layout.h"
#include "platform/db/table.h"

namespace tbk::ui {

inline constexpr int kLineWidth = 80;

const db::Layout& line_layout();

// LINE opened in the next free work area and selected, emptied. On destruction it is emptied
// and closed and the area selected before is selected again. A LINE.DBF that is missing,
// damaged or of another layout is made afresh (it holds nothing worth keeping).
class LineTable {
 public:
  LineTable();
  ~LineTable();
  LineTable(const LineTable&) = delete;
  LineTable& operator=(const LineTable&) = delete;

  db::Table& table() { return *table_; }

  // Appends the lines of a text file (up to its first 0x1A); a missing file adds nothing.
  // Leaves the pointer on the first record.
  void add_file(const std::filesystem::path& file);

 private:
  int previous_area_;
  int area_;
  db::Table* table_;
};

// Every record of a line table from the first, each as CR LF + its 80 characters.
std::string line_records_text(db::Table& lines);

}  // namespace tbk::ui
