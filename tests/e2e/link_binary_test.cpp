// The link cycle with the real program in a terminal (tmux) and the launch-point stand-in.
#include "e2e_script.h"

namespace tbk::test {
namespace {

TEST(EndToEnd, LinkCycleWithTheRealProgram) { run_e2e_script("link_cycle.py", true, true); }

}  // namespace
}  // namespace tbk::test
