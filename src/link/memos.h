// Memos between the treasurer and the launch point: short notes about a member, one text file
// per member name in the program folder. A memo written here waits as an outbox file (.MTL)
// until the export copies it to the link and erases it; a memo from the launch point arrives
// with the import as an inbox file (.MLT) and stays until the treasurer deletes it.
//
// A memo file holds CP437 text, lines ended by CR LF, or by the soft line end 0x8D LF where the
// editor wrapped a line (70 characters), and the end-of-file byte 0x1A. Only its first 64 KiB
// are ever read, so a huge file from the medium costs no more than a large memo.
//
// The launch point builds the same file names from the same member names, so members whose
// names give the same eight characters share their memos (BLOGGS,FRED and HOGGS,FREDA both
// write OGGSFRED.MTL). Only members of PILOTS are looked for when the memos are listed.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tbk::link {

// The most of a memo file that is read.
inline constexpr std::size_t kMemoLimit = 64 * 1024;

// The outbox file name of a member name (15 characters, SURNAME,FORENAMES): the name reversed
// by TWIST, blanks made "_", its last four characters then its first four, and ".MTL".
// Characters a DOS name cannot hold (/ \ . * ? : < > | + = ; [ ] " a comma after the first, a
// control byte) are made "_" first; everything else stays, a CP437 letter written as the
// character a Linux mount of the medium shows. The result is always a plain DOS file name.
std::string MEMO_TL(std::string_view name);
// The inbox file name of a member name: the same with ".MLT".
std::string MEMO_LT(std::string_view name);

// The text of a memo file in the program folder (any letter case), up to its first 0x1A and at
// most kMemoLimit bytes; nullopt when there is no such file or it cannot be read.
std::optional<std::string> read_memo(std::string_view file);
// Writes text and 0x1A as the memo file, whole or not at all (a temporary file renamed into
// place). Throws os::OsError when it cannot be written.
void write_memo(std::string_view file, std::string_view text);
// Erases the memo file; true when one was there.
bool erase_memo(std::string_view file);
bool memo_exists(std::string_view file);
// The inbox files of the program folder (*.MLT), in name order.
std::vector<std::string> inbox_files();

// True when the text holds nothing but blanks, tabs and line ends: such a memo is never saved.
bool is_blank_memo(std::string_view text);
// A memo as the viewer shows it: two empty lines, then every line of the text after a margin
// of five blanks, CR LF after each. Hard and soft line ends both end a line (a lone 0x8D is
// the letter it is in CP437); a line longer than the 75 columns left is wrapped.
std::string memo_view_text(std::string_view text);

// The members of PILOTS, in name order, whose outbox or inbox memo file is there.
struct PendingMemos {
  std::vector<std::string> outbox, inbox;
};
// One walk of PILOTS with the progress bar; the selected work area is kept.
PendingMemos pending_memos();

// True when any member of PILOTS has an inbox memo (the main menu's memos-waiting flag).
// Walks PILOTS with the progress bar until one is found; nothing moves.
bool MEM_FROMLO();

}  // namespace tbk::link
