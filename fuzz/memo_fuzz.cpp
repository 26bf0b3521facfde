// Memo texts (the *.MLT files from the launch point) as the memo editor reads them: wrapped at
// any width, unwrapped, and edited; and as the viewer shows them. Input: the first byte picks the
// width and whether the rest is edited; with editing, the text ends at the first 0x00 and the bytes
// after it are keys.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "link/memos.h"
#include "platform/os/text_file.h"
#include "platform/term/console.h"
#include "platform/term/headless.h"
#include "platform/term/keys.h"
#include "platform/term/memo_editor.h"

namespace {

using namespace tbk::term;

void check(bool ok) {
  if (!ok) std::abort();
}

// Trailing 0x1A bytes are dropped on reading, so compare without them.
std::string_view without_eof(std::string_view s) {
  while (!s.empty() && s.back() == '\x1A') s.remove_suffix(1);
  return s;
}

// The editor's keys, and characters, for a byte of the key part.
int key_of(std::uint8_t b) {
  static constexpr int kKeys[] = {
      key::Enter,    key::Backspace, key::Del,       key::Left,      key::Right, key::Up,
      key::Down,     key::Home,      key::End,       key::PgUp,      key::PgDn,  key::CtrlPgUp,
      key::CtrlPgDn, key::CtrlLeft,  key::CtrlRight, key::ctrl('Y'), key::Ins,   key::Tab,
      key::F2,       key::AltX,      key::CtrlUp,    key::Space};
  constexpr std::size_t n = sizeof kKeys / sizeof kKeys[0];
  if (b < n * 4) return kKeys[b % n];
  return b;  // a character (or, below 32, an ignored control)
}

// The wrapped lines of a text: none longer than the width, and together the text's characters.
void check_wrap(std::string_view text, int width) {
  const std::vector<std::string> lines = wrap_memo(text, width);
  check(!lines.empty());
  std::size_t chars = 0;
  for (const std::string& l : lines) {
    check(static_cast<int>(l.size()) <= std::max(width, 1));
    chars += l.size();
  }
  const std::string plain = unwrap_memo(text);
  std::size_t expected = 0;
  for (std::size_t i = 0; i < plain.size(); ++i)
    if (!(plain[i] == '\r' && i + 1 < plain.size() && plain[i + 1] == '\n') && plain[i] != '\n')
      ++expected;
  check(chars == expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0 || size > 8192) return 0;
  const std::uint8_t mode = data[0];
  std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  const bool edit = mode & 0x80;
  const int width = (mode & 0x7F) - 2;  // -2 .. 125, so the edges are tried too

  std::string_view text = rest, keys;
  if (edit) {
    const auto nul = rest.find('\0');
    text = rest.substr(0, nul);
    keys = nul == std::string_view::npos ? std::string_view() : rest.substr(nul + 1);
    // Each key lays out and draws the whole text: keep both short.
    if (text.size() > 2048) text = text.substr(0, 2048);
    if (keys.size() > 64) keys = keys.substr(0, 64);
  }

  // Unwrapping is settled after one round, and wrapping keeps every character.
  const std::string plain = unwrap_memo(text);
  check(without_eof(unwrap_memo(plain)) == without_eof(plain));
  check_wrap(text, width);
  // The viewer's lines fit its 80 columns, margin included.
  for (const std::string& line : tbk::os::split_text_lines(tbk::link::memo_view_text(text)))
    check(line.size() <= 80);

  if (!edit) return 0;
  // One console for every run: each run's keys end with Ctrl+W, which the editor always reads.
  static HeadlessBackend& hb = use_headless();
  check(hb.keys_left() == 0);
  for (unsigned char b : keys) hb.add_key(key_of(b));
  hb.add_key(key::CtrlW);
  MemoOptions o;
  o.wrap_width = std::clamp(width, 1, 78);
  o.start_at_end = mode & 1;
  const std::optional<std::string> out = edit_memo(text, o);
  check(out.has_value());
  // What the editor keeps reads back as it was kept.
  check(without_eof(unwrap_memo(*out)) == without_eof(unwrap_memo(unwrap_memo(*out))));
  if (keys.empty()) check(without_eof(unwrap_memo(*out)) == without_eof(plain));
  for (const std::string& l : wrap_memo(*out, o.wrap_width))
    check(static_cast<int>(l.size()) <= o.wrap_width);
  return 0;
}
