// A banking receipt in the real program: posted from the main menu, read back from ACC.DBF and
// listed by the banked receipts report (banking_receipt.py, in tmux).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {

TEST(EndToEnd, AChequeReceiptIsPostedAndListedByTheBankedReceiptsReport) {
  if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is missing";
  const std::string cmd = std::string("/usr/bin/python3 ") + TBK_SOURCE_DIR +
                          "/tests/e2e/banking_receipt.py " + TBK_BINARY_DIR + "/tbk " +
                          TBK_BINARY_DIR + "/launchpoint 2>&1";
  FILE* p = ::popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  char buf[512];
  while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  const int status = ::pclose(p);
  ASSERT_TRUE(WIFEXITED(status)) << out;
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << out;
  EXPECT_EQ(WEXITSTATUS(status), 0) << out;
}

}  // namespace
