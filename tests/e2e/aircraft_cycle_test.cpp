// An aircraft added in the real program reaches the launch-point stand-in, which flies it and
// charges its soaring from its rates from its date on (aircraft_cycle.py, in tmux).
#include "e2e_script.h"

namespace tbk::test {
namespace {

TEST(EndToEnd, AnAircraftAddedIsFlownAndChargedAtTheLaunchPointFromItsDate) {
  run_e2e_script("aircraft_cycle.py", true, true);
}

}  // namespace
}  // namespace tbk::test
