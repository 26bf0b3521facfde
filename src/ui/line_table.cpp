/*
 * Holds a text file as records of a scratch table and turns such records back into text. A
 * LineTable attaches the table to a free work area and empties it on the way in and on the way
 * out. The area selected before is noted first, so that the destructor can select it again after
 * closing.
 */
#include "ui/line_table.h"

#include <memory>

#include "platform/db/areas.h"
#include "platform/db/xbase.h"
#include "platform/os/drives.h"
#include "platform/os/error_handler.h"
#include "platform/os/file.h"
#include "platform/os/text_file.h"

namespace tbk::ui {

namespace {

std::unique_ptr<db::Table> open_or_make() {
  const std::filesystem::path path = os::program_folder() / "LINE.DBF";
  if (os::find_nocase(os::program_folder(), "LINE.DBF")) {
    try {
      auto t = db::Table::open(path);
      // Another layout falls through to create; t is destroyed at the end of the try block, before
      // the same path is used again.
      if (t->layout() == line_layout()) return t;
    } catch (const db::DbError&) {
      // A damaged scratch table is simply made again.
    }
  }
  return db::Table::create(path, line_layout());
}

}  // namespace

const db::Layout& line_layout() {
  static const db::Layout layout = {{"LINE", 'C', kLineWidth, 0}};
  return layout;
}

LineTable::LineTable() : previous_area_(db::areas().selected()) {
  area_ = db::areas().next_free();
  // The work areas take over the table; table_ is only borrowed and must not be used after
  // close(area_).
  table_ = &db::areas().attach(open_or_make(), area_, "LINE");
  // Needed although the destructor empties it too, because that attempt may have failed.
  table_->zap();
}

LineTable::~LineTable() {
  try {
    table_->zap();
  } catch (...) {
    // Emptied again before its next use.
  }
  db::areas().close(area_);
  db::areas().select(previous_area_);
}

void LineTable::add_file(const std::filesystem::path& file) {
  if (os::file_exists(file)) {
    const std::vector<std::string> lines = os::read_text_lines(file);
    db::Table::Batch batch(*table_);
    std::string record;
    for (const std::string& line : lines) {
      // A raw record starts with the deletion flag, blank for a live record, so it is 81
      // characters long.
      record = " " + db::PADR(line, kLineWidth);
      table_->append_raw(record);
    }
    batch.finish();
  }
  table_->go_top();
}

std::string line_records_text(db::Table& lines) {
  std::string out;
  out.reserve(static_cast<std::size_t>(lines.reccount()) * (kLineWidth + 2));
  const int field = lines.field_index("LINE");
  if (field < 0) throw os::InternalError("line table without a LINE field");
  for (std::uint32_t n = 1; n <= lines.reccount(); ++n) {
    out += "\r\n";
    out += db::PADR(lines.rec_at(n).raw(field), kLineWidth);
  }
  return out;
}

}  // namespace tbk::ui
