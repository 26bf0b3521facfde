/*
 * Passes the tariff screens' requests on to the browse guard, the open tables, the parameter hooks
 * and the stored flying-log query. The hooks and the query are looked up at each call, so wiring
 * done later still takes effect.
 */
#include "tariff/tariff_context.h"

#include "platform/db/areas.h"
#include "store/parms_record.h"
#include "ui/guard.h"
#include "ui/menu_table.h"

namespace tbk::tariff {

namespace {

FlownClassQuery& query() {
  static FlownClassQuery q;
  return q;
}

}  // namespace

bool guard() { return ui::OK(); }

bool guard_quiet() { return ui::OK(1); }

db::Table& table(std::string_view alias) { return db::areas().require(alias); }

void record_change(std::string_view kind) {
  if (const auto& apply = store::parms_hooks().APPLY_CHG_) apply(kind);
}

bool private_launch_fees() {
  if (const auto& screen = store::parms_hooks().SET_PRIV_L) return screen();
  ui::not_available();
  return false;
}

void set_flown_class_query(FlownClassQuery q) { query() = std::move(q); }

std::optional<std::string> flown_class(std::string_view name) {
  // Calling an empty std::function would throw, hence the test first.
  if (!query()) return std::nullopt;
  return query()(name);
}

}  // namespace tbk::tariff
