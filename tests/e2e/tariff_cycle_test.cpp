// A tariff change made in the real program reaches the launch-point stand-in and prices the
// flights from its date on (tariff_cycle.py, in tmux).
#include "e2e_script.h"

namespace tbk::test {
namespace {

TEST(EndToEnd, AClassFeeChangeAppliesAtTheLaunchPointFromItsDate) {
  run_e2e_script("tariff_cycle.py", true, true);
}

}  // namespace
}  // namespace tbk::test
