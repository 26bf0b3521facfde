// Archiving with the real program: from the archive manager in a terminal (tmux), and a run
// killed half-way then put back by the next start (headless).
#include "e2e_script.h"

namespace tbk::test {
namespace {

TEST(EndToEnd, ArchiveFromTheManagerThenFindAMemberAndHisArchiveStatement) {
  run_e2e_script("archive_cycle.py", true, true);
}

TEST(EndToEnd, AnArchiveRunKilledHalfWayIsPutBackByTheNextStart) {
  run_e2e_script("archive_kill.py", true, false);
}

}  // namespace
}  // namespace tbk::test
