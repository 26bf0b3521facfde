// The memo screens: writing a memo to the launch point, the inbox and outbox lists, reading,
// replying to and deleting memos, and the offer of a member's memos when the account is opened.
//
// A reply never changes the inbox memo: it creates or replaces the outbox memo of the same
// member. A memo file is only ever shown, never run or followed as a path; a binary one shows
// its bytes as CP437 glyphs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tbk::link {

// The memo menu (main menu item 5): "Send a Memo" (asks the browse-mode guard first) and
// "View Inbox/Outbox", until Esc. The whole screen is put back.
void MEM_MAN();
// Picks a member ("Memo to?", starting at name) and writes a memo to the launch point.
void MEM_WRIT(std::string_view name);
// Edits the outbox memo of a member, starting from it when there is one; the title is followed
// by the member's name forenames first. Ctrl+W saves (a text of all blanks is never saved),
// Esc leaves everything as it was.
void MEM_WRIT1(std::string_view name, std::string_view title);
// The same editor, starting from the member's inbox memo; what is saved goes to the outbox.
void WRT_REPLY(std::string_view name, std::string_view title);
// The inbox and outbox lists of the members of PILOTS.
void MEM_PEND();
// The outbox list: edit or delete a memo.
void MEM_WROTE(const std::vector<std::string>& names);
// The inbox list: read, reply to or delete a memo.
void MEM_REPLY(const std::vector<std::string>& names);
// Shows the inbox memo of a member in the report viewer.
void MEM_READ(std::string_view name);
// Shows a memo file of the program folder in the report viewer (through the work file
// L_MEMO.MEM), from which it can be printed. A missing file shows nothing.
void FILE_READ(std::string_view file);
// Offers the member's own inbox memo, then every inbox memo whose text names the member, in
// full or (for SURNAME,FORENAMES) by surname. True when a memo was deleted.
bool MEMO_CHECK(std::string_view name);

}  // namespace tbk::link
