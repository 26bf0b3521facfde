/*
 * Translates a key script into a list of steps, each either a key code or a pause in seconds.
 * parse_key_script walks the text, takes plain characters one by one and hands the inside of each
 * pair of braces to parse_braced, which appends the pause or the repeated key. Any mistake throws
 * KeyScriptError from fail, so a caller never gets half a script.
 */
#include "platform/term/key_script.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <cstdlib>

#include "platform/term/cp437.h"
#include "platform/term/keys.h"

namespace tbk::term {

namespace {

// A bigger count is a slip of the keyboard, and would take all memory before failing.
constexpr int kMaxRepeat = 10000;

// pos is a byte offset from 0; the message counts from 1.
[[noreturn]] void fail(std::size_t pos, std::string_view what) {
  throw KeyScriptError(fmt::format("key script, position {}: {}", pos + 1, what));
}

// Only s is upper-cased, so the prefix must be given in capitals.
bool iequals_prefix(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// One key written as a single character (UTF-8), or nullopt when it is not one character.
std::optional<int> single_char(std::string_view s) {
  if (s.empty()) return std::nullopt;
  std::string b = utf8_to_cp437(s);
  if (b.size() != 1) return std::nullopt;
  // A "?" that was not typed as one stands for a character the code page lacks.
  if (b[0] == '?' && s != "?") return std::nullopt;
  return static_cast<unsigned char>(b[0]);
}

void parse_braced(std::string_view body, std::size_t pos, std::vector<ScriptStep>& out) {
  body = trim(body);
  if (iequals_prefix(body, "WAIT") && body.size() > 4 && body[4] == ' ') {
    std::string num(trim(body.substr(5)));
    char* end = nullptr;
    double s = std::strtod(num.c_str(), &end);
    // Written as !(s >= 0) so that NaN is refused along with negative numbers.
    if (num.empty() || *end != '\0' || !(s >= 0)) fail(pos, fmt::format("bad pause {{{}}}", body));
    // A zero pause is left out: a step whose wait is 0 counts as a key, and this one would be read
    // as key code 0.
    if (s > 0) out.push_back({0, s});
    return;
  }
  int count = 1;
  // The last star separates the count, and one in first place is the key itself: {*} is a star,
  // {**3} three stars. A count of 0 adds nothing.
  if (auto star = body.rfind('*'); star != std::string_view::npos && star > 0) {
    std::string_view n = trim(body.substr(star + 1));
    auto [p, ec] = std::from_chars(n.data(), n.data() + n.size(), count);
    if (ec != std::errc() || p != n.data() + n.size() || count < 0)
      fail(pos, fmt::format("bad repeat count in {{{}}}", body));
    if (count > kMaxRepeat)
      fail(pos, fmt::format("repeat count in {{{}}} over {}", body, kMaxRepeat));
    body = trim(body.substr(0, star));
  }
  std::optional<int> code;
  // A lone "#" is too short for a code and is looked up below as a character.
  if (body.size() > 1 && body[0] == '#') {
    int v = 0;
    std::string_view n = body.substr(1);
    auto [p, ec] = std::from_chars(n.data(), n.data() + n.size(), v);
    if (ec != std::errc() || p != n.data() + n.size())
      fail(pos, fmt::format("bad code {{{}}}", body));
    code = v;
  } else {
    code = key::from_name(body);
    if (!code) code = single_char(body);
  }
  if (!code) fail(pos, fmt::format("unknown key {{{}}}", body));
  for (int i = 0; i < count; ++i) out.push_back({*code, 0});
}

}  // namespace

std::vector<ScriptStep> parse_key_script(std::string_view script) {
  std::vector<ScriptStep> out;
  std::size_t i = 0;
  while (i < script.size()) {
    char c = script[i];
    if (c == '{') {
      auto close = script.find('}', i + 1);
      // Without this, the search would stop at the first "}" and leave an empty body.
      if (close == std::string_view::npos) fail(i, "\"{\" without \"}\"");
      // "{}}" is the key "}" itself.
      if (close == i + 1 && i + 2 < script.size() && script[i + 2] == '}') close = i + 2;
      parse_braced(script.substr(i + 1, close - i - 1), i, out);
      i = close + 1;
      continue;
    }
    // One UTF-8 character.
    std::size_t len = 1;
    // The lead byte tells the length. substr stops at the end of the script, so a character cut
    // short there reads nothing beyond it.
    unsigned char u = static_cast<unsigned char>(c);
    if (u >= 0xF0)
      len = 4;
    else if (u >= 0xE0)
      len = 3;
    else if (u >= 0xC0)
      len = 2;
    auto code = single_char(script.substr(i, len));
    if (!code) fail(i, "a character code page 437 does not have");
    out.push_back({*code, 0});
    i += len;
  }
  return out;
}

// Pauses are dropped, and with them all timing.
std::vector<int> key_script_keys(std::string_view script) {
  std::vector<int> keys;
  for (const auto& s : parse_key_script(script))
    if (s.wait == 0) keys.push_back(s.key);
  return keys;
}

}  // namespace tbk::term
