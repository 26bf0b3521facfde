// A banking receipt in the real program: posted from the main menu, read back from ACC.DBF and
// listed by the banked receipts report (banking_receipt.py, in tmux).
#include "e2e_script.h"

namespace tbk::test {
namespace {

TEST(EndToEnd, AChequeReceiptIsPostedAndListedByTheBankedReceiptsReport) {
  run_e2e_script("banking_receipt.py", true, true);
}

}  // namespace
}  // namespace tbk::test
