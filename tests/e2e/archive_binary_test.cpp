// Archiving with the real program: from the archive manager in a terminal (tmux), and a run
// killed half-way then put back by the next start (headless).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct Outcome {
  int status = -1;
  std::string out;
};

Outcome run_script(const char* script) {
  const std::string cmd = std::string("/usr/bin/python3 ") + TBK_SOURCE_DIR + "/tests/e2e/" +
                          script + " " + TBK_BINARY_DIR + "/tbk " + TBK_BINARY_DIR +
                          "/launchpoint 2>&1";
  Outcome o;
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return o;
  char buf[512];
  while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) o.out.append(buf, n);
  const int status = ::pclose(p);
  o.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return o;
}

TEST(EndToEnd, ArchiveFromTheManagerThenFindAMemberAndHisArchiveStatement) {
  if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is missing";
  const Outcome o = run_script("archive_cycle.py");
  if (o.status == 77) GTEST_SKIP() << o.out;
  EXPECT_EQ(o.status, 0) << o.out;
}

TEST(EndToEnd, AnArchiveRunKilledHalfWayIsPutBackByTheNextStart) {
  const Outcome o = run_script("archive_kill.py");
  EXPECT_EQ(o.status, 0) << o.out;
}

}  // namespace
