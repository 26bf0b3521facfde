// Memos both ways with the real program in a terminal (tmux) and the launch-point stand-in: a
// memo written and exported, answered by the launch point, the memos flag, the answer read.
#include "e2e_script.h"

namespace tbk::test {
namespace {

TEST(EndToEnd, MemoWrittenAnsweredAndReadWithTheRealProgram) {
  run_e2e_script("memo_cycle.py", true, true);
}

}  // namespace
}  // namespace tbk::test
