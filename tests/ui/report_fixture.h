// A club folder, a headless console and a test printer for the report file, viewer and
// printing tests: LPT1 is a command that writes what it is sent to OUT.PRN in the program
// folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/db/areas.h"
#include "support/scoped_env.h"
#include "support/temp_club.h"
#include "ui/report_file.h"
#include "ui/report_viewer.h"
#include "ui/ui_fixture.h"

namespace tbk::test {

class ReportTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ui::settings().CLUB_NAME = "GLIDING CL";
  }

  // A report file as the report functions write it: CR LF before every line.
  void write_report(std::string_view name, std::initializer_list<std::string> lines) {
    std::string text;
    for (const std::string& l : lines) text += "\r\n" + l;
    club.write(name, text);
  }
  std::string printed() const { return club.exists("OUT.PRN") ? club.read("OUT.PRN") : ""; }
  void make_winprint(std::string_view script) {
    club.write("WINPRINT.EXE", "#!/bin/sh\n" + std::string(script) + "\n");
    std::filesystem::permissions(club.path("WINPRINT.EXE"), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add);
  }
  std::vector<std::string> tunes() { return term::console().recorded_sound()->played(); }

  TempClub club;
  ScopedEnv lpt1{"TBK_PRINT_LPT1", "cat > OUT.PRN"};
  ScopedEnv lpt2{"TBK_PRINT_LPT2", std::nullopt};
};

inline std::string read_file_bytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
inline void write_file_bytes(const std::filesystem::path& p, std::string_view bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

// The 80-column line a printed or concatenated record becomes.
inline std::string pad80(std::string_view s) {
  std::string out(s.substr(0, 80));
  out.resize(80, ' ');
  return out;
}

}  // namespace tbk::test
