// The two Linux habits of the command line: they print and end without touching the folder.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {

struct Ran {
  int status = -1;
  std::string out;
};

Ran run(const std::string& args) {
  std::string cmd = std::string("cd /tmp && ") + TBK_BINARY_DIR + "/tbk " + args + " 2>&1";
  Ran r;
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[512];
  while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) r.out.append(buf, n);
  int st = ::pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

TEST(CommandLineRun, HelpAndVersionPrintAndEnd) {
  Ran help = run("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("Usage: tbk [/F | /B]"), std::string::npos) << help.out;
  Ran version = run("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "Vantrel Tollbook version 084 (10/12/2014)\n");
}

}  // namespace
