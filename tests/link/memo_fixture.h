// A club with every table open, members in PILOTS and the name list built, for the memo
// screens: members, memo files in the program folder, and what the screens showed.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "accounts/name_list.h"
#include "link_fixture.h"

namespace tbk::test {

class MemoTest : public LinkTest {
 public:
  // Members of PILOTS, then the name list rebuilt.
  void members(std::initializer_list<std::string_view> names) {
    db::Table& p = *db::areas().table("PILOTS");
    for (std::string_view n : names) {
      p.append_blank();
      p.put_str("NAME", n);
      p.put_str("MEMB_CODE", "A");
      p.commit();
    }
    accounts::SET_ALLNAM();
  }
  // A memo file in the program folder, written as the link leaves it (text + 0x1A).
  void memo(std::string_view file, std::string_view text) {
    os::write_text_file(club.path(file), text);
  }
  // The memo's bytes; "" when there is no such file.
  std::string memo_bytes(std::string_view file) {
    return club.exists(file) ? club.read(file) : std::string();
  }
  int shots_with(std::string_view text) const {
    int n = 0;
    for (const auto& s : shots) n += s.find(text) != std::string::npos;
    return n;
  }
};

}  // namespace tbk::test
