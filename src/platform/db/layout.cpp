/*
 * Checks table layouts, the lists of fields that make up a record, and converts them to and from
 * text. parse_layout() reads the text form and format_layout() writes it, while layout_problem()
 * decides whether a layout can be used. Parsing judges only the shape of the text, so a parsed
 * layout can still have a bad name, type or width and has to go through layout_problem() to find
 * out.
 */
#include "platform/db/layout.h"

#include <fmt/format.h>

#include <cctype>
#include <set>

#include "platform/db/dbf_format.h"

namespace tbk::db {

// Returns the first problem found, or an empty string when there is none.
std::string layout_problem(const Layout& layout) {
  if (layout.empty()) return "no fields";
  if (layout.size() > 1000) return "too many fields";
  std::set<std::string> names;
  long reclen = static_cast<long>(dbf::kFlagSize);
  for (const FieldSpec& f : layout) {
    if (f.name.empty() || f.name.size() > dbf::kMaxNameLength)
      return fmt::format("field name \"{}\" is not 1-10 characters", f.name);
    if (!std::isalpha(static_cast<unsigned char>(f.name[0])))
      return fmt::format("field name \"{}\" does not start with a letter", f.name);
    for (char c : f.name)
      if (!(std::isupper(static_cast<unsigned char>(c)) ||
            std::isdigit(static_cast<unsigned char>(c)) || c == '_'))
        return fmt::format("field name \"{}\" has a character other than A-Z, 0-9, _", f.name);
    if (!names.insert(f.name).second) return fmt::format("field {} is named twice", f.name);
    switch (f.type) {
      case 'C':
        if (f.len < 1 || f.len > 65535) return fmt::format("C field {} is {} wide", f.name, f.len);
        if (f.dec != 0) return fmt::format("C field {} has decimals", f.name);
        break;
      case 'N':
        if (f.len < 1 || f.len > 19) return fmt::format("N field {} is {} wide", f.name, f.len);
        // Decimals need room for the point and one digit before it: N(5,3) holds "1.234", while
        // N(5,4) is refused. Without decimals a width of 1 is enough.
        if (f.dec < 0 || f.dec > 15 || (f.dec > 0 && f.dec > f.len - 2))
          return fmt::format("N field {} cannot have {} decimals in {}", f.name, f.dec, f.len);
        break;
      case 'D':
        if (f.len != 8 || f.dec != 0) return fmt::format("D field {} must be 8 wide", f.name);
        break;
      case 'L':
        if (f.len != 1 || f.dec != 0) return fmt::format("L field {} must be 1 wide", f.name);
        break;
      default:
        return fmt::format("field {} has type {}, not C, N, D or L", f.name, f.type);
    }
    reclen += f.len;
  }
  if (reclen > 65535) return "records longer than 65535 bytes";
  return {};
}

namespace {
std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}
// Takes digits only, so a sign is refused, and at most six of them, which keeps v at 999999 or
// below. On failure out is left as it was.
bool to_int(std::string_view s, int& out) {
  s = trim(s);
  if (s.empty() || s.size() > 6) return false;
  int v = 0;
  for (char c : s) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    v = v * 10 + (c - '0');
  }
  out = v;
  return true;
}
}  // namespace

// Reads items of name,type[,len[,dec]] separated by semicolons: "name, c, 30;; dob,d" gives NAME C
// 30 and DOB D 8, the empty item being skipped. One malformed item, or text with no items, gives
// nullopt.
std::optional<Layout> parse_layout(std::string_view text) {
  Layout out;
  while (!trim(text).empty()) {
    std::size_t semi = text.find(';');
    std::string_view item = trim(text.substr(0, semi));
    text = semi == std::string_view::npos ? std::string_view() : text.substr(semi + 1);
    if (item.empty()) continue;
    std::vector<std::string_view> parts;
    while (true) {
      std::size_t comma = item.find(',');
      parts.push_back(trim(item.substr(0, comma)));
      if (comma == std::string_view::npos) break;
      item = item.substr(comma + 1);
    }
    if (parts.size() < 2 || parts.size() > 4 || parts[1].size() != 1) return std::nullopt;
    FieldSpec f;
    for (char c : parts[0])
      f.name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    f.type = static_cast<char>(std::toupper(static_cast<unsigned char>(parts[1][0])));
    f.len = f.type == 'D' ? 8 : 1;
    if (parts.size() > 2 && !to_int(parts[2], f.len)) return std::nullopt;
    if (parts.size() > 3 && !to_int(parts[3], f.dec)) return std::nullopt;
    out.push_back(std::move(f));
  }
  if (out.empty()) return std::nullopt;
  return out;
}

// Writes all four parts even where parse_layout() has a default, as in "NAME,C,30,0;DOB,D,8,0".
std::string format_layout(const Layout& layout) {
  std::string s;
  for (const FieldSpec& f : layout) {
    if (!s.empty()) s += ';';
    s += fmt::format("{},{},{},{}", f.name, f.type, f.len, f.dec);
  }
  return s;
}

}  // namespace tbk::db
