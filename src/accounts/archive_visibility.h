// Which archives are visible: the newest few keep their "_A" names, older ones are hidden under
// "_H" names, so that the reports reading every visible archive stay quick; hidden ones can be
// shown again at any time.
//
// Every change is one rename of one file, and a rename never lands on a file that is there:
// when both names of one number are on disk (a copy put back by hand, say), neither is touched,
// the treasurer is told the two names, and they stay until the treasurer has chosen. So no
// archive file is ever deleted here, and a stop at any moment leaves each archive on disk
// under one of its two names.
#pragma once

#include <vector>

#include "accounts/archive_files.h"

namespace tbk::accounts {

// Deletes the temporary copy; then the n newest archive numbers are visible and every older
// one hidden. Run at every start with VISARCS and by the archive manager.
void LIMITVIS(int n);

// Makes each of the listed hidden archives visible; GOODTONE.
void UNHIDE(const std::vector<ArchiveFile>& hidden);

}  // namespace tbk::accounts
