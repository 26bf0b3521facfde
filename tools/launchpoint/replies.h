// The launch point's answers to the treasurer's memos. `take` keeps each memo from the
// treasurer in the inbox LPSTATE/INBOX; the next day answers every one it holds that concerns
// a member: a fixed text quoting the memo's first line, in the member's memo file to the
// treasurer. An answered memo moves to LPSTATE/INBOX/ANSWERED.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "model.h"

namespace tbk::launchpoint {

namespace fs = std::filesystem;

fs::path inbox_dir(const fs::path& link);

// The answer to a memo: "Re your memo: " + its first line (soft and hard line ends both end
// it, trailing blanks dropped), then a line from the logkeeper.
std::string reply_text(std::string_view memo);

// Answers the memos in the inbox whose file name is a member's, adding each answer to the
// memos for the treasurer (after any memo already waiting in the same file). Returns how many.
int answer_memos(const fs::path& link, LaunchPoint& lp);

}  // namespace tbk::launchpoint
