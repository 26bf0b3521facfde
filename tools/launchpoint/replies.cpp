/*
 * Turns memos waiting in the inbox folder into replies queued in lp.memos. answer_memos maps each
 * member's incoming file name to the outgoing one, builds the text with reply_text, queues it and
 * then moves the memo away.
 */
#include "replies.h"

#include <algorithm>
#include <map>

#include "link/memos.h"
#include "medium.h"
#include "platform/db/xbase.h"
#include "platform/os/dir.h"
#include "platform/os/file.h"

namespace tbk::launchpoint {

fs::path inbox_dir(const fs::path& link) { return state_dir(link) / "INBOX"; }

std::string reply_text(std::string_view memo) {
  // With no line end found, find_first_of gives npos and substr takes the whole memo.
  std::string_view first = memo.substr(0, memo.find_first_of("\r\n\x8D\x1A"));
  while (!first.empty() && first.back() == ' ') first.remove_suffix(1);
  return "Re your memo: " + std::string(first) + "\r\nNoted at the launch point.\r\n";
}

int answer_memos(const fs::path& link, LaunchPoint& lp) {
  const fs::path inbox = inbox_dir(link);
  // The treasurer's memo file of each member, upper case, and the member's own file to us.
  std::map<std::string, std::string> reply_file;
  // emplace keeps the first member when two names give the same file.
  for (const Member& m : lp.members)
    reply_file.emplace(db::UPPER(link::MEMO_TL(m.name)), link::MEMO_LT(m.name));
  int answered = 0;
  for (const os::DirEntry& e : os::list_folder(inbox, "*.MTL")) {
    auto it = reply_file.find(db::UPPER(e.name));
    if (!os::is_plain_name(e.name) || it == reply_file.end()) continue;
    const std::string text = reply_text(read_text(inbox / e.name));
    auto waiting = std::find_if(lp.memos.begin(), lp.memos.end(),
                                [&](const Memo& m) { return m.file == it->second; });
    if (waiting == lp.memos.end())
      lp.memos.push_back({it->second, text});
    else
      waiting->text += text;
    fs::create_directories(inbox / "ANSWERED");
    // Once out of the inbox itself, the memo is not listed and answered again by the next call.
    os::rename_file(inbox / e.name, inbox / "ANSWERED" / e.name);
    ++answered;
  }
  return answered;
}

}  // namespace tbk::launchpoint
