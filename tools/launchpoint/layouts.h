// The layouts of the tables the launch point writes. The shared ones are the treasurer's
// catalogue's; TACHO.DBF is the launch point's own.
#pragma once

#include "platform/db/layout.h"

namespace tbk::launchpoint {

db::Layout c_log_layout();
db::Layout gliders_layout();
db::Layout pilots_layout();
db::Layout l_fee_layout();
db::Layout launch_layout();
db::Layout parms_layout();
db::Layout excep_layout();
db::Layout acc_layout();
db::Layout q_lst_layout();
db::Layout keeper_layout();
db::Layout sales_layout();
db::Layout items_layout();
db::Layout tacho_layout();

}  // namespace tbk::launchpoint
