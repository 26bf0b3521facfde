// The link medium's small text files read as the import and the export read them: the text
// reader, the handshake check of F_L.ID, the version in L_VER.DAT, the change lists UPDATE.ID
// and F_T.ID (read, asked, added to), and a date file's date. Any bytes must read without a
// crash, and what is read must agree with the bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include "link/change_list.h"
#include "link/link_files.h"
#include "platform/db/xbase.h"
#include "platform/os/clock.h"
#include "platform/os/drives.h"
#include "platform/os/file.h"
#include "platform/os/text_file.h"

namespace {

namespace fs = std::filesystem;

// The program folder for the run, removed at exit (kept alive past static destruction).
const fs::path& folder() {
  static const fs::path* p = [] {
    // Memory-backed where there is one: the writers sync every file.
    const fs::path base =
        fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    auto* f = new fs::path(base / ("tbk_link_text_fuzz_" + std::to_string(std::random_device{}())));
    fs::create_directories(*f);
    tbk::os::init_drives(tbk::os::DriveMap{}, *f);
    return f;
  }();
  static const bool cleaned = [] {
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(*p, ec);
    });
    return true;
  }();
  (void)cleaned;
  return *p;
}

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

// The two-digit-year window as start-up sets it: a date file's year is read through it.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tbk::db::settings().epoch = tbk::os::today().year - 50;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tbk;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string before_eof = bytes.substr(0, bytes.find(os::kEndOfFile));
  const fs::path& dir = folder();

  // Identification and version files, as the handshake reads them.
  const fs::path fl = dir / "F_L.ID";
  os::write_file(fl, bytes);
  const std::string text = os::read_text_file(fl);
  check(text == before_eof);
  (void)(text.substr(0, 4) == "USED");
  const double version = db::VAL(text.substr(0, 3));
  check(version > -100 && version < 1000);
  (void)static_cast<int>(version);

  // The lines: no line end left inside, and no more lines than line ends + 1.
  const std::vector<std::string> lines = os::split_text_lines(bytes);
  check(lines == os::read_text_lines(fl));
  std::size_t newlines = 0;
  for (char c : before_eof) newlines += c == '\n';
  check(lines.size() <= newlines + 1);
  for (const std::string& l : lines) check(l.find('\n') == std::string::npos);

  // A date file's first line. A year outside the two-digit window cannot come back, so the
  // date's text is compared, not the date.
  if (!lines.empty()) {
    const std::string shown = db::DTOC(db::CTOD(lines.front()));
    check(db::DTOC(db::CTOD(shown)) == shown);
  }

  // Written back, the text reads the same.
  os::write_text_file(fl, text);
  check(os::read_text_file(fl) == text);

  // Change lists in the program folder: read, asked, and a letter added to both.
  os::write_file(dir / "UPDATE.ID", bytes);
  os::write_file(dir / "F_T.ID", bytes);
  check(link::read_change_list("UPDATE.ID") == before_eof);
  for (const link::ChangeKind& k : link::change_kinds())
    check(link::pending(k.letter) == (before_eof.find(k.letter) != std::string::npos));
  link::SET_EXPLST('A');
  const std::string after = link::read_change_list("F_T.ID");
  check(after == (before_eof.find('A') != std::string::npos ? before_eof : "A" + before_eof));
  check(link::pending('A'));
  link::reset_change_list("UPDATE.ID");
  check(link::read_change_list("UPDATE.ID") == link::kEmptyList.substr(0, 4));
  return 0;
}
