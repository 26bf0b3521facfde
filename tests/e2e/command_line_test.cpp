// The Linux habits of the command line: they print and end without touching the folder.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Runs the built tbk through the shell in a chosen folder and checks its exit status and what it
// printed, standard output and errors together. Status stays -1 when the shell cannot be started
// or does not exit normally, so it never passes for a real exit code. Tests that need files make a
// folder named by their process id and remove it at the end.
struct Ran {
  int status = -1;
  std::string out;
};

Ran run(const std::string& args, const std::string& folder = "/tmp") {
  // The folder is quoted but args is not, so the shell splits "--pdf FILE.TXT" into two arguments.
  // If cd fails, tbk is not run and the status is not 0.
  std::string cmd = "cd '" + folder + "' && " + TBK_BINARY_DIR + "/tbk " + args + " 2>&1";
  Ran r;
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[512];
  while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) r.out.append(buf, n);
  // pclose waits for the end and returns a wait status, not the exit code, hence the macros.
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

TEST(CommandLineRun, LinkLogPrintsTheJournalsLastLines) {
  const std::string folder = "/tmp/tbk-link-log-" + std::to_string(::getpid());
  std::string lines;
  // Numbered lines show which were kept: the last 20 of 25 are 6 to 25.
  for (int i = 1; i <= 25; ++i)
    lines +=
        "2023-08-15 10:30:00\timport\t-\t-\tours -\ttheirs -\tline " + std::to_string(i) + "\n";
  ASSERT_EQ(std::system(("mkdir -p " + folder).c_str()), 0);
  FILE* f = std::fopen((folder + "/LINK.LOG").c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs(lines.c_str(), f);
  std::fclose(f);
  Ran log = run("--link-log", folder);
  EXPECT_EQ(log.status, 0);
  EXPECT_EQ(log.out.substr(0, log.out.find('\n')).substr(log.out.find("line ")), "line 6");
  EXPECT_EQ(std::count(log.out.begin(), log.out.end(), '\n'), 20);
  std::remove((folder + "/LINK.LOG").c_str());
  Ran none = run("--link-log", folder);  // no journal yet: nothing to print
  EXPECT_EQ(none.status, 0);
  EXPECT_EQ(none.out, "");
  std::system(("rm -rf " + folder).c_str());
}

TEST(CommandLineRun, PdfWritesTheReportsPdfBesideItAndTouchesNothingElse) {
  const std::string folder = "/tmp/tbk-pdf-" + std::to_string(::getpid());
  // Cleared first, since a leftover file would upset the exact listing below.
  ASSERT_EQ(std::system(("rm -rf " + folder + " && mkdir -p " + folder).c_str()), 0);
  for (const char* name : {"/FILE.TXT", "/lower.txt"}) {
    FILE* f = std::fopen((folder + name).c_str(), "wb");
    ASSERT_NE(f, nullptr);
    // The literal is split after \x9C because the 1 would otherwise be read as another hex digit
    // of the escape.
    std::fputs(
        "\r\n  A report line \x9C"
        "1.00\r\n",
        f);
    std::fclose(f);
  }
  Ran upper = run("--pdf FILE.TXT", folder);
  EXPECT_EQ(upper.status, 0) << upper.out;
  EXPECT_EQ(upper.out, "");
  Ran lower = run("--pdf lower.txt", folder);
  EXPECT_EQ(lower.status, 0) << lower.out;
  Ran missing = run("--pdf NONE.TXT", folder);
  EXPECT_NE(missing.status, 0);
  EXPECT_NE(missing.out.find("NONE.TXT"), std::string::npos) << missing.out;
  Ran none = run("--pdf", folder);
  EXPECT_NE(none.status, 0);
  EXPECT_NE(none.out.find("--pdf"), std::string::npos) << none.out;
  // No table, no lock, no error log: only the two PDFs are new.
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  // The extension follows the case of the report's own. The exact list also shows that the two
  // failed runs left no file. Directory order is unspecified, hence the sort, which puts capitals
  // first.
  EXPECT_EQ(names, (std::vector<std::string>{"FILE.PDF", "FILE.TXT", "lower.pdf", "lower.txt"}));
  FILE* pdf = std::fopen((folder + "/FILE.PDF").c_str(), "rb");
  ASSERT_NE(pdf, nullptr);
  // Five bytes are read into six zeroed ones, so the text stays terminated for the comparison.
  char head[6] = {};
  EXPECT_EQ(std::fread(head, 1, 5, pdf), 5u);
  std::fclose(pdf);
  EXPECT_STREQ(head, "%PDF-");
  std::system(("rm -rf " + folder).c_str());
}

}  // namespace
