// Every table the real program and the launch-point stand-in write, against layouts written out
// by hand from the documented table layouts (the two share their layout code, so neither can
// check the other).
#include "e2e_script.h"

namespace tbk::test {
namespace {

TEST(EndToEnd, EveryWrittenTableHasItsDocumentedLayout) {
  run_e2e_script("layout_conformance.py", true, false);
}

}  // namespace
}  // namespace tbk::test
