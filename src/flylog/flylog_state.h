// What the flying-log screens keep between visits for the whole run.
#pragma once

namespace tbk::flylog {

struct FlylogState {
  int review_item = 1;  // the review menu opens on this item next
  int person_item = 1;  // the personal-flights pick opens on this person next
  int launch_item = 1;  // the launch-type pick opens on this item next
};

FlylogState& flylog_state();
// Back to the start of a run (tests).
void reset_flylog_state();

}  // namespace tbk::flylog
