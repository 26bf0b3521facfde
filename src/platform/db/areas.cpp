/*
 * Keeps the open tables in numbered slots, each owning one table and its alias, with one area
 * selected at a time. Tables enter through attach, which use and use_new both call after opening
 * the file, and they leave through close. The guards at the end remember a table's position, or
 * its filter and order, and put them back when they go out of scope.
 */
#include "platform/db/areas.h"

#include <fmt/format.h>

#include "platform/db/index.h"
#include "platform/os/error_handler.h"

namespace tbk::db {

WorkAreas& areas() {
  static WorkAreas a;
  return a;
}

WorkAreas::Slot& WorkAreas::slot(int area) {
  if (area < 1 || area > kMaxAreas) throw os::InternalError(fmt::format("no work area {}", area));
  return slots_[static_cast<std::size_t>(area)];
}

// Aliases are stored trimmed and in upper case by attach, so the name asked for is brought to the
// same form before comparing.
const WorkAreas::Slot* WorkAreas::find(std::string_view alias) const {
  const std::string a = UPPER(ALLTRIM(alias));
  for (const Slot& s : slots_)
    if (s.table && s.alias == a) return &s;
  return nullptr;
}

void WorkAreas::select(int area) {
  // Called only for its range check, which throws before the selection changes. An area without a
  // table may be selected.
  slot(area);
  selected_ = area;
}

bool WorkAreas::select(std::string_view alias) {
  int n = area_of(alias);
  if (n == 0) return false;
  selected_ = n;
  return true;
}

int WorkAreas::next_free() const {
  for (int i = 1; i <= kMaxAreas; ++i)
    if (!slots_[static_cast<std::size_t>(i)].table) return i;
  throw os::InternalError("every work area is in use");
}

int WorkAreas::area_of(std::string_view alias) const {
  const Slot* s = find(alias);
  // The slot's place in the array is the area number. Slot 0 is never filled, which leaves 0 free
  // to mean not found.
  return s ? static_cast<int>(s - slots_.data()) : 0;
}

Table& WorkAreas::attach(std::unique_ptr<Table> t, int area, std::string alias) {
  if (area == 0) area = selected_;
  Slot& s = slot(area);
  std::string a = UPPER(ALLTRIM(alias.empty() ? t->alias() : alias));
  // The clash is checked before the old table is closed, so a refused alias leaves the area as it
  // was. The same alias in the same area is accepted, because that table is being replaced.
  const int other = area_of(a);
  if (other != 0 && other != area)
    throw os::InternalError(fmt::format("alias {} is already in use", a));
  if (s.table) s.table->close();
  s.table = std::move(t);
  s.alias = a;
  selected_ = area;
  return *s.table;
}

Table& WorkAreas::use(const std::filesystem::path& path, int area, std::string alias,
                      Table::Mode mode) {
  if (area == 0) area = selected_;
  Slot& s = slot(area);
  // The old table is closed first, as USE does, so reopening the same file works.
  if (s.table) {
    s.table->close();
    s.table.reset();
    s.alias.clear();
  }
  // If opening fails, the area stays empty, as its old table is already gone.
  std::unique_ptr<Table> t = Table::open(path, mode);
  return attach(std::move(t), area, std::move(alias));
}

Table& WorkAreas::use_new(const std::filesystem::path& path, std::string alias, Table::Mode mode) {
  // Opened before an area is picked, so a failure here changes no work area.
  std::unique_ptr<Table> t = Table::open(path, mode);
  return attach(std::move(t), next_free(), std::move(alias));
}

Table* WorkAreas::table(int area) const {
  if (area < 1 || area > kMaxAreas) return nullptr;
  return slots_[static_cast<std::size_t>(area)].table.get();
}

Table* WorkAreas::table(std::string_view alias) const {
  const Slot* s = find(alias);
  return s ? s->table.get() : nullptr;
}

Table& WorkAreas::require(std::string_view alias, const char* file, int line,
                          const char* function) const {
  if (Table* t = table(alias)) return *t;
  throw os::InternalError(fmt::format("table {} is not open", alias), file, line, function);
}

Table& WorkAreas::current() const {
  Table* t = table(selected_);
  if (!t) throw os::InternalError(fmt::format("work area {} has no table open", selected_));
  return *t;
}

std::string WorkAreas::alias(int area) const {
  if (area < 1 || area > kMaxAreas) return {};
  const Slot& s = slots_[static_cast<std::size_t>(area)];
  return s.table ? s.alias : std::string();
}

void WorkAreas::close(int area) {
  if (area == 0) area = selected_;
  Slot& s = slot(area);
  if (!s.table) return;
  // The slot is emptied before the table is closed, so even a close that throws leaves the area
  // free.
  std::unique_ptr<Table> t = std::move(s.table);
  s.alias.clear();
  t->close();
}

bool WorkAreas::close(std::string_view alias) {
  int n = area_of(alias);
  if (n == 0) return false;
  close(n);
  return true;
}

void WorkAreas::close_all() {
  // One failing table must not keep the others open: the first error is held back, and thrown
  // again once every area has been tried.
  std::exception_ptr first;
  for (int i = 1; i <= kMaxAreas; ++i) {
    try {
      close(i);
    } catch (...) {
      if (!first) first = std::current_exception();
    }
  }
  selected_ = 1;
  if (first) std::rethrow_exception(first);
}

// Holds the table's serial instead of a pointer, so a table closed in the meantime is simply not
// found and nothing is restored.
PosGuard::PosGuard(Table& t) : serial_(t.serial()), recno_(t.recno()) {}

PosGuard::~PosGuard() {
  if (Table* t = Table::live(serial_)) {
    try {
      // An exception must not leave a destructor, so a failed move is dropped.
      t->go_to(recno_);
    } catch (...) {
    }
  }
}

AreaPosGuard::AreaPosGuard() {
  if (Table* t = areas().table(areas().selected())) pos_ = std::make_unique<PosGuard>(*t);
}

AreaPosGuard::~AreaPosGuard() { pos_.reset(); }

// The order is remembered by name, and an empty name stands for no active order.
FilterGuard::FilterGuard(Table& t)
    : serial_(t.serial()),
      filter_(t.filter()),
      order_(t.order() ? t.order()->name() : std::string()) {}

FilterGuard::~FilterGuard() {
  if (Table* t = Table::live(serial_)) {
    t->set_filter(filter_);
    t->set_order(order_);
  }
}

}  // namespace tbk::db
