/*
 * Fills and empties the hooks through which lower layers call upward: one function assigns them,
 * the other puts the state of the run back. Where an owner's function does not fit a hook as it
 * stands, a lambda adapts the arguments or the result. The two functions have to be kept in step,
 * since a hook that is set but not cleared would carry over into the next run. After a reset the
 * program has to be wired again before it is used.
 */
#include "app/wiring.h"

#include <cstdint>

#include "accounts/accounts_state.h"
#include "app/enter_club.h"
#include "app/reports_menu.h"
#include "app/setup_menu.h"
#include "app/tasks.h"
#include "debts/debt_anal.h"
#include "debts/debts_state.h"
#include "flylog/fly_logs.h"
#include "flylog/flylog_state.h"
#include "flylog/log_people.h"
#include "link/change_list.h"
#include "link/memo_screen.h"
#include "mouse/translator.h"
#include "platform/db/areas.h"
#include "platform/db/xbase.h"
#include "platform/os/clock.h"
#include "platform/os/error_handler.h"
#include "platform/term/entry_form.h"
#include "sales/bank_pays.h"
#include "sales/desk_sale.h"
#include "sales/sales_hooks.h"
#include "store/parms_record.h"
#include "store/printer_port.h"
#include "tariff/private_launch.h"
#include "tariff/tariff_context.h"
#include "tariff/tariff_state.h"
#include "ui/clock_check.h"
#include "ui/report_file.h"
#include "ui/report_viewer.h"
#include "ui/settings.h"
#include "ui/toolkit_state.h"

namespace tbk::app {

void wire_program() {
  store::ParmsHooks& p = store::parms_hooks();
  p.ENTER_CLUB = ENTER_CLUB;
  p.APPLY_CHG_ = link::APPLY_CHG_;
  p.SET_PRIV_L = tariff::SET_PRIV_L;
  // The translator is taken down before it is started again with the threshold worked out from the
  // sensitivity passed in.
  p.restart_mouse = [](std::int64_t m_sens) {
    mouse::DEINITLM();
    mouse::INITLM(mouse::threshold_for(m_sens));
  };
  accounts::personal_hooks().MEMO_CHECK = link::MEMO_CHECK;
  // Picks the form of DEBT_ANAL that lists the archives itself, and drops the analysis it returns.
  accounts::personal_hooks().DEBT_ANAL = [](const std::string& name, bool report) {
    debts::DEBT_ANAL(name, report);
  };
  accounts::personal_hooks().FLY_LOGS = [](const std::string& name) { flylog::FLY_LOGS(name); };
  tariff::set_flown_class_query(flylog::flown_class);
  accounts::personal_hooks().SALES = [](const std::string& name) { return sales::SALES(name); };
  accounts::personal_hooks().BANK_PAYS = [](const std::string& name) {
    return sales::BANK_PAYS(name);
  };
  // Asks for no report and copies the result into the type that sales uses. The credit before the
  // debt date is not passed on.
  sales::sales_hooks().DEBT_ANAL = [](const std::string& name) {
    const debts::DebtAnalysis a = debts::DEBT_ANAL(name, false);
    return sales::DebtMakeup{a.found, a.since, a.parts};
  };
  ui::set_dos_set_hook(store::DOS_SET);
  ui::clock_setters() = {os::set_date, os::set_time};
}

void reset_run_state() {
  db::areas().close_all();
  db::areas().select(1);
  ui::close_report();
  ui::reset_settings();
  db::reset_settings();
  term::entry_settings() = term::EntrySettings{};
  ui::reset_toolkit_state();
  accounts::reset_accounts_state();
  debts::reset_debts_state();
  sales::reset_sales_hooks();
  tariff::reset_tariff_state();
  tariff::set_flown_class_query({});
  flylog::reset_flylog_state();
  store::reset_parms_hooks();
  ui::set_dos_set_hook({});
  ui::clock_setters() = ui::ClockSetters{};
  mouse::reset_translator();
  os::clear_error_trail();
  reset_main_menu();
  reset_setup_menu();
  reset_reports_menu();
}

}  // namespace tbk::app
