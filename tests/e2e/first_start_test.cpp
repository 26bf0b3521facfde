// The real program in a terminal: the first start of a club, driven through tmux.
#include "e2e_script.h"

namespace tbk::test {
namespace {

TEST(EndToEnd, FirstStartCreatesEveryTableWithItsSeeds) {
  run_e2e_script("first_start.py", false, true);
}

}  // namespace
}  // namespace tbk::test
