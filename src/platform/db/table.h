// A dBASE III table (.DBF, fields C N D L, no memo) opened exclusively by this process.
//
// The records are held in memory as the file's own record bytes and parsed on access. The
// record pointer follows the xBase rules: {recno, bof, eof, found}, a blank phantom record at
// LASTREC()+1, a filter and SET DELETED that every move respects (GOTO excepted), and in-memory
// indexes of which one may control the order. A changed or appended record is written to the
// file when it is committed: by commit(), by any move, by append_blank() or close(). Inside a
// Batch, commits are gathered and written when the batch ends (bulk work).
//
// A file that is damaged is refused on open with a DbError naming the file and the fault. A file
// whose header promises more records than it holds (a table the other program wrote only in
// part, or a copy cut short) is refused too, so nothing is taken from it until it is whole; so
// is one holding an uncounted record after the counted ones, unless the caller opens it with
// Uncounted::Ignore (our own tables after a kill). A misuse by the program itself (a field the
// table lacks, the wrong type, a change to a read-only table) throws os::InternalError.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/dbf_format.h"
#include "platform/db/layout.h"
#include "platform/db/xbase.h"
#include "platform/os/file.h"

namespace tbk::db {

namespace fs = std::filesystem;

class Table;
class Index;
struct DbfHeader;
struct ByteSource;

// What is wrong with a table file (or with a request against one).
enum class DbFault {
  NotDbf,         // too short for a header, or a version byte we do not know
  BadHeader,      // header or record length that cannot be, descriptors overrunning the header
  BadField,       // a field type we do not support, a bad width, a bad or repeated name
  Truncated,      // the file holds fewer records than its header says
  CountMismatch,  // the file holds more bytes than its header's records account for
  BadValue,       // garbage in an N or D field
  BadLayout,      // a layout given to create() that a DBF cannot hold
};

// A table that cannot be opened or created as asked. what() reads like
// "ACC.DBF: truncated: the header says 120 records, the file holds 97".
class DbError : public std::runtime_error {
 public:
  DbError(const fs::path& path, DbFault fault, const std::string& detail);
  const fs::path& path() const { return path_; }
  DbFault fault() const { return fault_; }

 private:
  fs::path path_;
  DbFault fault_;
};

// The record pointer's state, as RECNO(), BOF(), EOF(), FOUND() give it.
struct NavState {
  std::uint32_t recno = 0;
  bool bof = false;
  bool eof = false;
  bool found = false;
  friend bool operator==(const NavState&, const NavState&) = default;
};

// How a field's stored bytes read.
enum class ValueState {
  Value,     // a value of the field's type (blank included: 0, the empty date)
  Overflow,  // N: asterisks, or a number too large for Money; read as 0, as xBase reads asterisks
  Bad,       // N or D: not a value of that type at all
};

// A read-only view of one record (the current one, or one an index or filter is looking at).
// Field values follow the xBase reading rules: C as stored (trailing blanks kept); N blank or
// asterisks read as 0, and so does a number too large for Money (an overflow); D blank reads
// as the empty date; L true for T t Y y.
class Rec {
 public:
  Rec(const Table& table, const char* bytes) : t_(&table), b_(bytes) {}
  const Table& table() const { return *t_; }

  bool deleted() const { return b_[0] == dbf::kDeleted; }
  std::string_view raw(int field) const;  // the stored bytes of a field
  std::string get_str(int field) const;   // any type, as stored (C, N text, D as YYYYMMDD, L)
  double get_num(int field) const;        // N
  std::int64_t get_int(int field) const;  // N, rounded half away from zero
  Money get_money(int field) const;       // N with at most 2 decimals
  Date get_date(int field) const;         // D
  bool get_bool(int field) const;         // L
  ValueState state(int field) const;      // C and L are always a Value

  std::string_view raw(std::string_view name) const { return raw(need(name)); }
  std::string get_str(std::string_view name) const { return get_str(need(name)); }
  double get_num(std::string_view name) const { return get_num(need(name)); }
  std::int64_t get_int(std::string_view name) const { return get_int(need(name)); }
  Money get_money(std::string_view name) const { return get_money(need(name)); }
  Date get_date(std::string_view name) const { return get_date(need(name)); }
  bool get_bool(std::string_view name) const { return get_bool(need(name)); }

  const char* bytes() const { return b_; }

 private:
  int need(std::string_view name) const;
  const Table* t_;
  const char* b_;
};

// A condition on a record: a filter, a LOCATE or COPY TO condition.
using Pred = std::function<bool(const Rec&)>;
// Builds an index key from a record, exactly as the key expression would.
using KeyFn = std::function<std::string(const Rec&)>;

class Table {
 public:
  enum class Mode { ReadWrite, ReadOnly };
  // What open does with records after those the header counts (what a kill between a record's
  // write and the header's leaves behind).
  enum class Uncounted {
    Refuse,  // DbError(CountMismatch): a table from elsewhere is taken only when it is whole
    Ignore,  // the header's count rules, as in xBase, for this program's own tables: such a
             // record was never committed. Opened for writing, the file is cut back to its
             // counted records (with the 0x1A after them).
  };

  // Opens an existing table; throws DbError for a damaged file, os::OsError when it cannot be
  // opened at all, os::InternalError when this process already has it open for writing. The
  // pointer is on the first record (GO TOP). A path without an extension gets ".DBF"; when the
  // file is not there under that spelling, a file in the same folder whose name differs only in
  // letter case is taken ("acc.dbf" for ACC.DBF).
  static std::unique_ptr<Table> open(const fs::path& path, Mode mode = Mode::ReadWrite);
  // The same, saying what to do with uncounted records (the one above refuses them).
  static std::unique_ptr<Table> open(const fs::path& path, Mode mode, Uncounted uncounted);
  // A read-only table over a file's bytes held in memory (a file from outside, read once, so
  // the bytes checked are the bytes taken). A damaged image is refused as open() refuses a file,
  // uncounted records included; N and D values are not checked here: the caller checks the
  // fields it reads (Rec::state). name labels messages and gives the alias. The bytes are copied.
  static std::unique_ptr<Table> read_image(const fs::path& name, std::string_view bytes);
  // Creates an empty table with this layout, replacing any file of that name (in any letter
  // case), and opens it. A path without an extension gets ".DBF".
  // Names are upper-cased; throws DbError(BadLayout) for a layout a DBF cannot hold.
  static std::unique_ptr<Table> create(const fs::path& path, const Layout& layout);

  ~Table();  // closes; a failure to write here is swallowed (call close() to see it)
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;

  // Commits the pending record and closes the file. Safe to call twice.
  void close();
  bool is_open() const;
  const fs::path& path() const { return path_; }
  // The file name without extension, upper case ("ACC").
  std::string alias() const;
  bool read_only() const { return mode_ == Mode::ReadOnly; }
  // A number unique to this open table in this process (to tell tables apart after closes).
  std::uint64_t serial() const { return serial_; }
  // The open table with this serial, nullptr once it has been closed or destroyed.
  static Table* live(std::uint64_t serial);

  // --- Layout ---
  const Layout& layout() const { return layout_; }
  int field_count() const { return static_cast<int>(layout_.size()); }
  // 0-based position of a field, case-insensitive; -1 when there is none.
  int field_index(std::string_view name) const;
  const FieldSpec& field(int i) const { return layout_.at(static_cast<std::size_t>(i)); }
  int field_offset(int i) const { return offsets_.at(static_cast<std::size_t>(i)); }
  int record_length() const { return reclen_; }

  // --- Navigation ---
  std::uint32_t reccount() const { return count_; }  // LASTREC(): physical, deleted included
  NavState state() const { return nav_; }
  std::uint32_t recno() const { return nav_.recno; }
  bool bof() const { return nav_.bof; }
  bool eof() const { return nav_.eof; }
  bool found() const { return nav_.found; }

  void go_top();
  void go_bottom();
  // Ignores filter and SET DELETED; a number outside 1..LASTREC() gives the phantom record
  // with BOF and EOF both true.
  void go_to(std::uint32_t n);
  // SKIP n over visible records in the controlling order. Past the last: the phantom record,
  // EOF. Before the first: stays on the first visible record with BOF (the phantom with BOF
  // when none is visible). SKIP 0 only commits.
  void skip(std::int64_t n = 1);
  // From the top, the first visible record meeting cond: FOUND() true; otherwise EOF.
  bool locate(Pred cond);
  // Goes on from the next record with the last locate's condition.
  bool continue_locate();
  // Records visible under the filter and SET DELETED (COUNT); does not move the pointer.
  std::uint32_t count_visible() const;

  // --- The current record ---
  Rec rec() const;  // the phantom (all blank) at EOF
  bool deleted() const { return rec().deleted(); }
  std::string_view raw(int f) const { return rec().raw(f); }
  std::string get_str(int f) const { return rec().get_str(f); }
  double get_num(int f) const { return rec().get_num(f); }
  std::int64_t get_int(int f) const { return rec().get_int(f); }
  Money get_money(int f) const { return rec().get_money(f); }
  Date get_date(int f) const { return rec().get_date(f); }
  bool get_bool(int f) const { return rec().get_bool(f); }
  std::string get_str(std::string_view n) const { return rec().get_str(n); }
  double get_num(std::string_view n) const { return rec().get_num(n); }
  std::int64_t get_int(std::string_view n) const { return rec().get_int(n); }
  Money get_money(std::string_view n) const { return rec().get_money(n); }
  Date get_date(std::string_view n) const { return rec().get_date(n); }
  bool get_bool(std::string_view n) const { return rec().get_bool(n); }

  // REPLACE. Values are fitted as xBase stores them: C cut or blank-padded; N formatted with
  // the field's decimals, asterisks when it does not fit (put_num returns false then); D as
  // YYYYMMDD or blanks; L as T/F. The wrong type for the field throws os::InternalError, as
  // does a change to a read-only table. At EOF (no record) a put does nothing.
  void put_str(int f, std::string_view v);
  bool put_num(int f, double v);
  bool put_int(int f, std::int64_t v);
  bool put_money(int f, Money v);
  void put_date(int f, Date v);
  void put_bool(int f, bool v);
  void put_str(std::string_view n, std::string_view v) { put_str(need(n), v); }
  bool put_num(std::string_view n, double v) { return put_num(need(n), v); }
  bool put_int(std::string_view n, std::int64_t v) { return put_int(need(n), v); }
  bool put_money(std::string_view n, Money v) { return put_money(need(n), v); }
  void put_date(std::string_view n, Date v) { put_date(need(n), v); }
  void put_bool(std::string_view n, bool v) { put_bool(need(n), v); }
  // Stores raw bytes into a field (cut or blank-padded), for copying between like fields.
  void put_raw(int f, std::string_view bytes);
  // All fields blank again (the record stays, with its deletion mark).
  void blank_record();

  // APPEND BLANK: commits, adds a blank record at LASTREC()+1 and goes to it.
  void append_blank();
  // Appends a record from its raw bytes (deletion flag first, record_length() bytes).
  void append_raw(std::string_view record);
  void delete_rec();  // marks the current record deleted; nothing at EOF
  void recall();      // takes the mark off
  // Writes the pending record and the header's count and date, now.
  void commit();

  // Removes the records marked deleted: the others keep their order and are renumbered 1..k.
  // The new file is written beside the old one and renamed into place. Indexes are rebuilt
  // and the pointer goes to the top.
  void pack();
  // Removes every record (header + 0x1A), empties the indexes.
  void zap();

  // --- Filter ---
  void set_filter(Pred p);  // does not move the pointer (callers GO TOP)
  void clear_filter();
  const Pred& filter() const { return filter_; }
  bool has_filter() const { return static_cast<bool>(filter_); }

  // --- Indexes ---
  // INDEX ON: builds an index over every record (filter and deleted marks do not matter),
  // replacing one of the same name; it becomes the controlling order and the pointer goes to
  // the top. The key width is fixed by the key of the blank record; later keys are cut or
  // blank-padded to it. unique: only the first record of each key is kept.
  Index& index_on(std::string_view name, KeyFn key, bool unique = false);
  // The controlling order by name (case-insensitive); false when there is no such index.
  // set_order("") or set_order(0) gives natural (record number) order. Does not move.
  bool set_order(std::string_view name);
  void set_order(int n);                   // 1-based position in indexes(), 0 = natural order
  Index* order() const { return order_; }  // nullptr in natural order
  Index* find_index(std::string_view name) const;
  const std::vector<std::unique_ptr<Index>>& indexes() const { return indexes_; }
  void close_index(std::string_view name);
  void close_indexes();
  void reindex();  // rebuilds every index from the records
  // SEEK on the controlling order. A key shorter than the index key matches as a prefix
  // (trailing blanks in it count); found: the first matching visible record. Not found: EOF,
  // or with soft, the next higher visible key (EOF when none). Throws os::InternalError
  // in natural order.
  bool seek(std::string_view key, bool soft);
  bool seek(std::string_view key) { return seek(key, settings().softseek); }

  // --- Bulk work ---
  // While a Batch is alive, commits are gathered in memory and index upkeep is deferred; both
  // are done when the last Batch ends (or the table is closed). Nesting is allowed. A Batch
  // must not outlive its table.
  class Batch {
   public:
    explicit Batch(Table& t);
    ~Batch() noexcept(false);  // throws a write failure unless already unwinding
    void finish();             // ends early, throwing any write failure
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    Table* t_;
  };

  // Raw record bytes by record number (1..reccount()); for the engine's own utilities.
  const char* record_bytes(std::uint32_t recno) const;
  Rec rec_at(std::uint32_t recno) const { return Rec(*this, record_bytes(recno)); }
  bool visible(std::uint32_t recno) const;

  struct Impl;  // the engine's own state (opaque)

 private:
  Table();
  int need(std::string_view name) const;
  // Takes the records the header describes from source; checks N and D values when asked.
  void load(DbfHeader& header, const ByteSource& source, bool check_values);
  DbError bad_value(std::uint32_t recno, int field) const;
  friend class Index;
  friend class Rec;

  fs::path path_;
  Mode mode_ = Mode::ReadWrite;
  std::uint64_t serial_ = 0;
  Layout layout_;
  std::vector<int> offsets_;
  int reclen_ = 1;
  std::uint32_t count_ = 0;
  NavState nav_;
  Pred filter_;
  Pred locate_;
  std::vector<std::unique_ptr<Index>> indexes_;
  Index* order_ = nullptr;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tbk::db
