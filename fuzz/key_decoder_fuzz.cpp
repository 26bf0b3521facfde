// What a terminal sends, through the escape-sequence decoder, and key scripts through their
// parser. Input: the first byte picks the Linux-console mode and whether the rest is a key
// script (UTF-8 text) or terminal input. Terminal input is UTF-8 as the terminal's locale
// decodes it (a byte that starts no character comes as itself); the byte 0xFF stands for the
// Esc delay running out.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/term/input_decoder.h"
#include "platform/term/key_script.h"
#include "platform/term/keys.h"
#include "platform/term/mouse.h"

namespace {

using namespace tbk::term;

void check(bool ok) {
  if (!ok) std::abort();
}

// One character from s at i (advancing i).
char32_t next_char(std::string_view s, std::size_t& i) {
  const auto b = static_cast<unsigned char>(s[i]);
  std::size_t len = b >= 0xF0 && b < 0xF5   ? 4
                    : b >= 0xE0 && b < 0xF0 ? 3
                    : b >= 0xC2 && b < 0xE0 ? 2
                                            : 1;
  if (len == 1 || i + len > s.size()) {
    ++i;
    return b;
  }
  char32_t c = b & (0x3F >> (len - 1));
  for (std::size_t k = 1; k < len; ++k) {
    const auto cont = static_cast<unsigned char>(s[i + k]);
    if ((cont & 0xC0) != 0x80) {
      ++i;
      return b;
    }
    c = (c << 6) | (cont & 0x3F);
  }
  i += len;
  return c > 0x10FFFF ? 0xFFFD : c;
}

// Keys are xBase codes; mouse reports go on to the mouse services as the console hands them.
void check_event(const InputEvent& e, Mouse& mouse) {
  if (e.type == InputEvent::Type::Key)
    check(e.key >= -47 && e.key <= 511);
  else if (e.type == InputEvent::Type::Mouse)
    mouse.report(e.mouse);
}

void decode(std::string_view s, bool linux_console) {
  InputDecoder d(linux_console);
  Mouse mouse;
  unsigned seen = 0;
  mouse.install([&](unsigned mask) { seen |= mask; }, 0x1F);
  std::size_t events = 0;
  for (std::size_t i = 0; i < s.size();) {
    if (static_cast<unsigned char>(s[i]) == 0xFF) {
      ++i;
      d.timeout();
      check(!d.pending());
    } else {
      d.feed(next_char(s, i));
    }
    while (d.has_event()) {
      check_event(d.pop(), mouse);
      ++events;
    }
  }
  d.timeout();
  check(!d.pending());
  while (d.has_event()) {
    check_event(d.pop(), mouse);
    ++events;
  }
  check(events <= 2 * s.size());
  (void)mouse.read_motion();
  (void)seen;
}

void parse(std::string_view s) {
  std::vector<ScriptStep> steps;
  try {
    steps = parse_key_script(s);
  } catch (const KeyScriptError&) {
    return;
  }
  // The keys written back as codes parse to the same keys.
  std::string again;
  std::vector<int> keys;
  for (const ScriptStep& st : steps) {
    check(st.wait >= 0);
    if (st.wait > 0) continue;
    keys.push_back(st.key);
    again += "{#" + std::to_string(st.key) + "}";
    if (again.size() > 100000) return;
  }
  check(key_script_keys(again) == keys);
  check(key_script_keys(s) == keys);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  if (data[0] & 0x80)
    parse(rest);
  else
    decode(rest, data[0] & 1);
  return 0;
}
