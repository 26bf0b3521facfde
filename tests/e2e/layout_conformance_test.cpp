// Every table the real program and the launch-point stand-in write, against layouts written out
// by hand from the documented table layouts (the two share their layout code, so neither can
// check the other).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {

TEST(EndToEnd, EveryWrittenTableHasItsDocumentedLayout) {
  std::string cmd = std::string("/usr/bin/python3 ") + TBK_SOURCE_DIR +
                    "/tests/e2e/layout_conformance.py " + TBK_BINARY_DIR + "/tbk " +
                    TBK_BINARY_DIR + "/launchpoint 2>&1";
  FILE* p = ::popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  char buf[512];
  while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  int status = ::pclose(p);
  ASSERT_TRUE(WIFEXITED(status)) << out;
  EXPECT_EQ(WEXITSTATUS(status), 0) << out;
}

}  // namespace
