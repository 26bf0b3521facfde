// The browse list: the records of a table in a window, one per row, in columns (xBase DBEDIT).
//
// It walks the table as it stands: its filter, SET DELETED and controlling index decide which
// records show and in what order, and the table's record pointer is the current record
// (highlighted), so a key function reads and changes the record under the bar directly.
//
//   db::Table& t = db::areas().current();
//   Browse b(t, 4, 11, 22, 51);
//   b.add_field("NAME").add_field("CLASS").add_field("BALANCE");
//   b.add_column("Owed", 9, [](const db::Table& t) { return ...; });
//   b.set_key_function([&](BrowseMode mode, int column) { ...; return BrowseAnswer::Continue; });
//   b.run();                              // lastkey() tells the key that ended it
//
// Layout: the first two window rows are the headings (each column's heading, then a line of
// ═) unless set_headings(false); the rest are the records. Columns stand left to right, one
// blank apart, each as wide as its heading or its text, whichever is wider; columns that do
// not fit are reached by moving right (the window pans). Rows are drawn in the standard
// colour of the colour setting current when run() starts; the current column of the current
// record is highlighted in the enhanced colour. The cursor is left on the highlight.
//
// Keys the browse handles itself: Up, Down, PgUp, PgDn, Ctrl+PgUp, Ctrl+PgDn (first, last
// record), Left, Right (column), Home, End (first, last column; both redraw the row).
// Without a key function Enter and Esc end the browse. With one, every other key goes to it
// as BrowseMode::Key (the key is lastkey()), and every time the browse is about to wait with no
// key in the buffer it is called with the state then: Idle, or Top / Bottom when the last
// move tried to go past the first / last record, or Empty when no record shows. Keys it
// places in the buffer (insert_keys_front, keyboard) are handled next, as typed keys.
// When the key function has moved the record pointer the window is drawn again around the
// new record, whatever it answers.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/table.h"

namespace tbk::term {

enum class BrowseMode { Idle = 0, Top = 1, Bottom = 2, Empty = 3, Key = 4 };
enum class BrowseAnswer { End = 0, Continue = 1, RefreshAll = 2, RefreshRow = 3 };

// Called with the mode and the current column (0-based).
using BrowseKeyFn = std::function<BrowseAnswer(BrowseMode mode, int column)>;

struct BrowseColumn {
  std::string heading;
  int width = 0;  // 0: the wider of heading and text (fields); computed columns must give it
  std::function<std::string(const db::Table&)> text;  // the current record's cell
};

// A field as a browse shows it: C and N as stored, D in the current date format, L as T or F.
std::string field_text(const db::Table& t, int field);

class Browse {
 public:
  Browse(db::Table& table, int top, int left, int bottom, int right);

  // A field column; the heading defaults to the field name. Throws os::InternalError for a
  // field the table does not have.
  Browse& add_field(std::string_view field, std::string heading = {});
  // A computed column of a fixed width (the text is cut or blank-padded to it).
  Browse& add_column(std::string heading, int width,
                     std::function<std::string(const db::Table&)> text);
  Browse& add_column(BrowseColumn column);

  void set_key_function(BrowseKeyFn fn) { key_fn_ = std::move(fn); }
  void set_headings(bool on) { headings_ = on; }

  // Runs the browse from the current record (the first when the pointer is at EOF). Returns
  // the key that ended it.
  int run();

  // The current column (0-based); setting it takes effect at once (redrawing the row).
  int column() const { return col_; }
  void set_column(int column);
  // The window row (counted from the first record row) of the current record, and its screen
  // row; the screen column where a column starts (-1 when it is not on show). For editing in
  // place.
  int row() const { return row_pos_; }
  int screen_row() const { return data_top() + row_pos_; }
  int column_left(int column) const;
  int column_count() const { return static_cast<int>(cols_.size()); }
  const BrowseColumn& column_at(int i) const { return cols_.at(static_cast<std::size_t>(i)); }

  // Redraw now (a key function may call these itself before answering Continue).
  void refresh_all();
  void refresh_row();

 private:
  int data_top() const { return top_ + (headings_ ? 2 : 0); }
  int data_rows() const { return bottom_ - data_top() + 1; }
  int width() const { return right_ - left_ + 1; }
  void redraw(bool headings);
  void settle_pointer();
  void draw_headings() const;
  void draw_row(int r, bool current) const;
  void pan();
  bool move(std::int64_t n);  // false when it could not move at all
  BrowseMode idle_mode() const;

  db::Table& t_;
  int top_, left_, bottom_, right_;
  std::vector<BrowseColumn> cols_;
  BrowseKeyFn key_fn_;
  bool headings_ = true;
  int col_ = 0;
  int first_col_ = 0;  // the leftmost column on show
  int row_pos_ = 0;
  std::vector<std::uint32_t> rows_;  // record number on each window row, 0 = none
  bool empty_ = false;
  enum class Edge { None, Top, Bottom };
  Edge hit_ = Edge::None;  // the end tried past, since the last idle call
  unsigned char normal_ = 0x07, bar_ = 0x70;
};

}  // namespace tbk::term
