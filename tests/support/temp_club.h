// Test support for anything that touches files, drives or the clock.
//
//   TempClub club;                      // a fresh program folder, removed afterwards
//   club.write("ACC.DBF", bytes);       // files in the program folder
//   auto a = club.map_drive('A');       // A: is now an empty temporary folder (a link medium)
//   club.unmap_drive('A');              // ... and now a drive with no medium
//   club.clock().set({{2023, 8, 15}, 9, 30});  // the clock is stopped; set or step it
//   FailNext fail(os::FileOp::Write);   // the next write fails (a full disk, a pulled stick)
//
// TempClub makes a temporary tree <tmp>/C (drive C:'s root) holding <tmp>/C/CLUB, the program
// folder, and changes the working folder there. Nothing of the user's own configuration is
// read: only the drives the test maps exist (C: always). The clock is stopped at
// kDefaultClubTime. On destruction it goes back to the previous working folder, removes the
// tree, clears the failure seam and the error trail and resets the clock; the drive state
// is left pointing at the old working folder with no drives mapped but C: (the home folder is
// never used).
//
// ClubTest is the GoogleTest fixture for the same: `TEST_F(ClubTest, ...)` and use `club`.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/os/clock.h"
#include "platform/os/drives.h"
#include "platform/os/file.h"

namespace tbk::test {

namespace fs = std::filesystem;

inline const os::LocalTime kDefaultClubTime{{2023, 8, 15}, 10, 30, 0, 0};

// The clock of a test: stopped at a moment until the test sets or steps it.
class TestClock {
 public:
  explicit TestClock(const os::LocalTime& start = kDefaultClubTime) { os::stop_clock(start); }
  ~TestClock() { os::reset_clock(); }
  TestClock(const TestClock&) = delete;
  TestClock& operator=(const TestClock&) = delete;

  void set(const os::LocalTime& t) { os::stop_clock(t); }
  void step_seconds(double s) { os::step_clock(static_cast<std::int64_t>(s * 100)); }
  void step_days(int days) { os::step_clock(static_cast<std::int64_t>(days) * 86400 * 100); }
};

// The next `count` file operations of kind op fail, after `skip` of them have gone through;
// cleared when this goes out of scope.
class FailNext {
 public:
  explicit FailNext(os::FileOp op, int count = 1, int skip = 0) { os::fail_next(op, count, skip); }
  ~FailNext() { os::clear_failures(); }
  FailNext(const FailNext&) = delete;
  FailNext& operator=(const FailNext&) = delete;
};

struct TempClubOptions {
  // The program folder is the root of C: itself (for the root-folder refusal).
  bool program_folder_is_root = false;
  std::string folder_name = "CLUB";
};

class TempClub {
 public:
  explicit TempClub(const TempClubOptions& options = {});
  ~TempClub();
  TempClub(const TempClub&) = delete;
  TempClub& operator=(const TempClub&) = delete;

  const fs::path& folder() const { return folder_; }  // the program folder
  const fs::path& base() const { return base_; }      // the whole temporary tree
  fs::path path(std::string_view name) const { return folder_ / std::string(name); }

  void write(std::string_view name, std::string_view bytes) const;
  std::string read(std::string_view name) const;
  bool exists(std::string_view name) const;

  // Maps letter to a fresh empty folder <tmp>/<letter> (created) and returns it; the drive
  // state is rebuilt, so every drive's current folder goes back to its root.
  fs::path map_drive(char letter);
  // Maps letter to a folder that does not exist: a drive with no medium in it.
  void map_missing_drive(char letter);
  void unmap_drive(char letter);

  TestClock& clock() { return clock_; }

 private:
  void apply_map();

  fs::path previous_cwd_;
  fs::path base_;
  fs::path folder_;
  os::DriveMap map_;
  TestClock clock_;
};

class ClubTest : public ::testing::Test {
 protected:
  TempClub club;
};

}  // namespace tbk::test
