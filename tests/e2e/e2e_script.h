// The end-to-end scripts: python programs in tests/e2e/ that drive the real binaries, run with
// /usr/bin/python3 (where Debian's DBF readers live) and judged by their exit status.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/run_command.h"

namespace tbk::test {

// The script's exit status when it cannot run here (tmux missing): the test is skipped.
inline constexpr int kScriptSkipped = 77;

// Runs tests/e2e/<script> with the built tbk (and launchpoint, with_launchpoint) as its
// arguments; fails with everything the script printed unless it ends with status 0.
inline void run_e2e_script(const std::string& script, bool with_launchpoint, bool needs_tmux) {
  if (needs_tmux && std::system("command -v tmux >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "tmux is missing";
  std::string cmd = std::string("/usr/bin/python3 ") + TBK_SOURCE_DIR + "/tests/e2e/" + script +
                    " " + TBK_BINARY_DIR + "/tbk";
  if (with_launchpoint) cmd += std::string(" ") + TBK_BINARY_DIR + "/launchpoint";
  const testing::CommandResult r = testing::run_command(cmd);
  ASSERT_NE(r.status, -1) << cmd << " did not run to its end\n" << r.out;
  if (r.status == kScriptSkipped) GTEST_SKIP() << r.out;
  EXPECT_EQ(r.status, 0) << r.out;
}

}  // namespace tbk::test
