// The review of a flying day in the real program: its full daily log agrees with the month file
// (flylog_review.py, in tmux).
#include "e2e_script.h"

namespace tbk::test {
namespace {

TEST(EndToEnd, TheFullDailyLogOfAReviewedDayAgreesWithItsMonthFile) {
  run_e2e_script("flylog_review.py", true, true);
}

}  // namespace
}  // namespace tbk::test
