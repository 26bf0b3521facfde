#include "store/parms_record.h"

#include "platform/db/areas.h"
#include "ui/settings.h"

namespace tbk::store {

namespace {

ParmsHooks make_defaults() {
  ParmsHooks h;
  h.OK = [] { return !ui::settings().LOOK; };
  h.ENTER_CLUB = [] {};
  h.SET_PRIV_L = [] { return false; };
  h.APPLY_CHG_ = apply_change_not_wired;
  return h;
}

ParmsHooks& the_hooks() {
  static ParmsHooks h = make_defaults();
  return h;
}

}  // namespace

db::Table& parms_record() { return db::areas().require("PARMS"); }

ParmsHooks& parms_hooks() { return the_hooks(); }

void reset_parms_hooks() { the_hooks() = make_defaults(); }

void apply_change_not_wired(const std::string&) {}

}  // namespace tbk::store
