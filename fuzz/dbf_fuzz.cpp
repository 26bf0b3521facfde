// Opens any bytes as a table and reads everything: must either read or refuse with DbError.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>

#include "platform/db/index.h"
#include "platform/db/table.h"
#include "platform/db/xbase.h"
#include "platform/os/clock.h"
#include "platform/os/file.h"

namespace {

const std::filesystem::path& scratch() {
  // Named once per process, so each input overwrites the same file; the random suffix keeps
  // fuzzers running side by side off each other's table.
  static const std::filesystem::path p =
      std::filesystem::temp_directory_path() /
      ("tbk_dbf_fuzz_" + std::to_string(std::random_device{}()) + ".DBF");
  return p;
}

}  // namespace

// The two-digit-year window as start-up sets it.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tbk::db::settings().epoch = tbk::os::today().year - 50;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tbk::db;
  tbk::os::write_file(scratch(), std::string_view(reinterpret_cast<const char*>(data), size));
  // Only DbError counts as a refusal; any other exception leaves this function and ends the run as
  // a finding.
  try {
    auto t = Table::open(scratch(), Table::Mode::ReadOnly);
    Money sum;
    for (t->go_top(); !t->eof(); t->skip()) {
      for (int f = 0; f < t->field_count(); ++f) {
        switch (t->field(f).type) {
          case 'N':
            (void)t->get_num(f);
            (void)t->get_int(f);
            // A numeric field joins the money sum only with two decimals or fewer; one with three
            // is read just as a number and as an integer.
            if (t->field(f).dec <= 2) sum += t->get_money(f);
            break;
          case 'D':
            (void)DTOC(t->get_date(f));
            break;
          case 'L':
            (void)t->get_bool(f);
            break;
          default:
            (void)t->get_str(f);
            break;
        }
      }
    }
    // Indexing comes after the plain forward scan, so the backward walk below runs with the new
    // index in place.
    t->index_on("F1", field_key(*t, t->field(0).name));
    for (t->go_bottom(); !t->bof(); t->skip(-1)) (void)t->deleted();
    // An empty table has no record 1 to take a key from. The key is copied into its own string
    // before the seek moves off that record.
    if (t->reccount() > 0) {
      t->go_to(1);
      (void)t->seek(std::string(t->raw(0)), true);
    }
  } catch (const DbError&) {
  }
  return 0;
}
