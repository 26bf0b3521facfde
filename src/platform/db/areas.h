// Work areas: the numbered slots that open tables live in, each known by its alias (the file
// name without extension), one of them selected. There is one set for the whole program,
// reachable through areas(), and guards that put back what a function changed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/table.h"

namespace tbk::db {

class WorkAreas {
 public:
  static constexpr int kMaxAreas = 250;

  // The selected area's number (1 at the start). An area may be selected with no table in it.
  int selected() const { return selected_; }
  // SELECT n; throws os::InternalError outside 1..kMaxAreas.
  void select(int area);
  // SELECT alias (case-insensitive); false, selection unchanged, when no open table has it.
  bool select(std::string_view alias);
  // The lowest area with no table in it (SELECT 0).
  int next_free() const;
  // The area holding alias, 0 when none.
  int area_of(std::string_view alias) const;

  // USE: opens path in area (0 = the selected area), closing what was there, and selects that
  // area. alias defaults to the file name without extension; an alias already in use in
  // another area throws os::InternalError. Returns the table.
  Table& use(const std::filesystem::path& path, int area = 0, std::string alias = {},
             Table::Mode mode = Table::Mode::ReadWrite);
  // USE ... NEW: opens in the next free area and selects it.
  Table& use_new(const std::filesystem::path& path, std::string alias = {},
                 Table::Mode mode = Table::Mode::ReadWrite);
  // Puts an already open table into an area (0 = selected) and selects it.
  Table& attach(std::unique_ptr<Table> t, int area = 0, std::string alias = {});

  // The table in an area or under an alias; nullptr when there is none.
  Table* table(int area) const;
  Table* table(std::string_view alias) const;
  // The open table under alias, for code that runs only while that table is open (the
  // resident tables from start-up to quit). When none is, throws os::InternalError naming the
  // alias and the caller's place in the source.
  Table& require(std::string_view alias, const char* file = __builtin_FILE(),
                 int line = __builtin_LINE(), const char* function = __builtin_FUNCTION()) const;
  // The selected area's table; throws os::InternalError when the area is empty.
  Table& current() const;
  std::string alias(int area) const;  // "" for an empty area

  void close(int area = 0);  // 0 = the selected area; the selection stays
  bool close(std::string_view alias);
  void close_all();  // every area; area 1 selected

 private:
  struct Slot {
    std::unique_ptr<Table> table;
    std::string alias;
  };
  Slot& slot(int area);
  const Slot* find(std::string_view alias) const;
  std::vector<Slot> slots_ = std::vector<Slot>(kMaxAreas + 1);
  int selected_ = 1;
};

// The program's work areas.
WorkAreas& areas();

// Puts back the selected area when it goes out of scope.
class AreaGuard {
 public:
  AreaGuard() : area_(areas().selected()) {}
  ~AreaGuard() { areas().select(area_); }
  AreaGuard(const AreaGuard&) = delete;
  AreaGuard& operator=(const AreaGuard&) = delete;

 private:
  int area_;
};

// Puts back a table's record pointer (GO TO the saved record) when it goes out of scope, if
// that table is still open. Commits whatever is pending then, as any move does.
class PosGuard {
 public:
  explicit PosGuard(Table& t);
  ~PosGuard();
  PosGuard(const PosGuard&) = delete;
  PosGuard& operator=(const PosGuard&) = delete;

 private:
  std::uint64_t serial_;
  std::uint32_t recno_;
};

// The selected area and its table's record pointer, together (the usual save at the top of a
// screen function).
class AreaPosGuard {
 public:
  AreaPosGuard();
  ~AreaPosGuard();
  AreaPosGuard(const AreaPosGuard&) = delete;
  AreaPosGuard& operator=(const AreaPosGuard&) = delete;

 private:
  AreaGuard area_;
  std::unique_ptr<PosGuard> pos_;
};

// Puts back a table's filter and controlling order when it goes out of scope.
class FilterGuard {
 public:
  explicit FilterGuard(Table& t);
  ~FilterGuard();
  FilterGuard(const FilterGuard&) = delete;
  FilterGuard& operator=(const FilterGuard&) = delete;

 private:
  std::uint64_t serial_;
  Pred filter_;
  std::string order_;
};

}  // namespace tbk::db
