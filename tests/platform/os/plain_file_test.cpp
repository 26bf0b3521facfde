// Files from outside: read only when they are plain files, written only beside and over.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/os/dir.h"
#include "platform/os/file.h"
#include "support/temp_club.h"

namespace tbk::os {
namespace {

namespace fs = std::filesystem;
using test::ClubTest;

TEST_F(ClubTest, OnlyPlainFilesAreReadAndNoLinkIsFollowed) {
  club.write("ACC.DBF", "the ledger");
  // The link leads to a perfectly plain file, yet it is refused below: what counts is the name's
  // own kind, not its target's.
  fs::create_symlink(club.path("ACC.DBF"), club.path("LINK.DBF"));
  fs::create_directory(club.path("DIR.DBF"));
  // Opening a pipe for reading normally waits until someone writes to it. Nobody does here, so the
  // refusal has to come without waiting, or the test hangs.
  ASSERT_EQ(::mkfifo(club.path("PIPE.DBF").c_str(), 0644), 0);
  EXPECT_EQ(read_plain_file(club.path("ACC.DBF")), "the ledger");
  EXPECT_EQ(read_plain_file(club.path("ACC.DBF"), 3), "the");  // a bound reads the start only
  for (const char* other : {"LINK.DBF", "DIR.DBF", "PIPE.DBF"}) {
    SCOPED_TRACE(other);
    EXPECT_THROW(read_plain_file(club.path(other)), NotPlainFile);
    EXPECT_THROW(tbk::os::copy_file(club.path(other), club.path("COPY.DBF")), NotPlainFile);
  }
  EXPECT_THROW(read_plain_file(club.path("NONE.DBF")), OsError);

  // The listing shows each entry as it is.
  std::vector<std::pair<std::string, EntryKind>> seen;
  for (const FolderEntry& e : list_entries(club.folder())) seen.emplace_back(e.name, e.kind);
  // Sorted by name. The link is reported as a link although its target is a file.
  const std::vector<std::pair<std::string, EntryKind>> want = {{"ACC.DBF", EntryKind::File},
                                                               {"DIR.DBF", EntryKind::Folder},
                                                               {"LINK.DBF", EntryKind::Link},
                                                               {"PIPE.DBF", EntryKind::Other}};
  EXPECT_EQ(seen, want);
}

TEST_F(ClubTest, AWriteReplacesALinkAndNeverWritesThroughOne) {
  // Lies outside the club folder and is the target of both links, so any write through either one
  // would change its text.
  const fs::path target = club.base() / "system.cfg";
  write_file(target, "keep me");
  fs::create_symlink(target, club.path("T_VER.DAT"));
  fs::create_symlink(target, club.path("ACC.DBF.$$$"));  // planted under the temporary name too
  // The new file takes the place of the link itself, so the name ends up as an ordinary file.
  write_file_atomic(club.path("T_VER.DAT"), "084");
  EXPECT_EQ(read_file(target), "keep me");
  EXPECT_FALSE(fs::is_symlink(club.path("T_VER.DAT")));
  EXPECT_EQ(club.read("T_VER.DAT"), "084");
  club.write("LOCAL.DBF", "ours");
  // The copy goes by way of ACC.DBF.$$$, where a link is already waiting. It must be removed, not
  // opened, or the ledger would land in system.cfg.
  tbk::os::copy_file(club.path("LOCAL.DBF"), club.path("ACC.DBF"));
  EXPECT_EQ(club.read("ACC.DBF"), "ours");
  EXPECT_EQ(read_file(target), "keep me");
  EXPECT_FALSE(fs::exists(club.path("ACC.DBF.$$$")));
}

TEST_F(ClubTest, AWriteThatFailsLeavesTheOldFileWholeAndNoTemporary) {
  club.write("ACC.DBF", "old ledger");
  // Breaks the replacement at each of its stages. When the rename fails the temporary is already
  // complete, and it still has to be deleted. The failure is declared inside the loop, so each
  // round arms its own.
  for (FileOp op : {FileOp::Write, FileOp::Rename, FileOp::Open}) {
    test::FailNext full(op);
    EXPECT_THROW(write_file_atomic(club.path("ACC.DBF"), "new"), OsError);
    EXPECT_EQ(club.read("ACC.DBF"), "old ledger");
    EXPECT_FALSE(fs::exists(club.path("ACC.DBF.$$$")));
  }
}

}  // namespace
}  // namespace tbk::os
