// Kill tests in the suite: the real program stopped with SIGKILL at every change to a file in a
// whole link cycle, started again twice, loses and doubles nothing (kill_cycle.py).
#include <iostream>

#include "e2e_script.h"

namespace tbk::test {
namespace {

TEST(EndToEnd, AKillAtAnyChangeToAFileLosesNothing) {
  const std::string cmd = std::string("/usr/bin/python3 ") + TBK_SOURCE_DIR +
                          "/tests/e2e/kill_cycle.py " + TBK_BINARY_DIR + "/tbk " + TBK_BINARY_DIR +
                          "/launchpoint";
  const testing::CommandResult r = testing::run_command(cmd);
  ASSERT_NE(r.status, -1) << cmd << " did not run to its end\n" << r.out;
  EXPECT_EQ(r.status, 0) << r.out;
  // How many points it killed at, for the log of every run.
  std::cout << r.out.substr(
      r.out.rfind("killed at") == std::string::npos ? r.out.size() : r.out.rfind("killed at"));
  RecordProperty("kill_points", r.out.substr(r.out.find_last_of('\n', r.out.size() - 2) + 1));
}

}  // namespace
}  // namespace tbk::test
