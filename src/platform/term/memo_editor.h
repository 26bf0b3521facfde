// The memo editor: a text in a window, word-wrapped, edited until Ctrl+W (keep) or Esc (leave
// unchanged) (xBase MEMOEDIT).
//
//   MemoOptions o;  o.top = 11; o.left = 1; o.bottom = 23; o.right = 78; o.start_at_end = true;
//   std::optional<std::string> text = edit_memo(old_text, o);   // nullopt after Esc
//
// Text form, in and out: CP437 bytes; a hard line end is CR LF; where the editor wrapped a line
// it writes the soft line end 0x8D LF. A text read in is wrapped afresh (its soft line ends
// dropped first; a lone LF or CR counts as a hard end, a trailing 0x1A is dropped). Lines are
// wrapped after the last blank that leaves at most wrap_width characters on the line; a word
// longer than that is cut. The text returned ends as the last line ends: no line end is added.
//
// Keys: arrows, Home and End (the line), PgUp and PgDn (a window), Ctrl+PgUp and Ctrl+PgDn
// (start and end of the text), Ctrl+Left and Ctrl+Right (words), Enter (new line), Backspace,
// Del, Ctrl+Y (delete the line), Ins (insert / overtype; insert at the start), Tab (blanks to
// the next multiple of 4). Ctrl+W ends and keeps the text, Esc ends and drops it. Other keys
// are ignored. The window is drawn in the standard colour of the colour setting current then;
// the cursor is shown (normal shape) while editing and its shape put back afterwards.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tbk::term {

struct MemoOptions {
  int top = 11, left = 1, bottom = 23, right = 78;
  int wrap_width = 70;
  bool start_at_end = false;  // the cursor starts at the end of the text, else at its start
};

std::optional<std::string> edit_memo(std::string_view text, const MemoOptions& options = {});

// The text's lines as the editor shows them, wrapped at width (tests, printing).
std::vector<std::string> wrap_memo(std::string_view text, int width = 70);
// Soft line ends removed: the text as typed, hard line ends CR LF.
std::string unwrap_memo(std::string_view text);

}  // namespace tbk::term
