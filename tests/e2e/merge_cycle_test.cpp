// The mail-merge export with the real program in a terminal (tmux) on a club linked to the
// launch-point stand-in: statement files made, the CSV files and MERGE.ZIP read back.
#include "e2e_script.h"

namespace tbk::test {
namespace {

TEST(EndToEnd, MailMergeWithStatementsFromTheReportsMenu) {
  run_e2e_script("merge_cycle.py", true, true);
}

}  // namespace
}  // namespace tbk::test
