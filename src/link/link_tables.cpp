/*
 * Checks the bytes of a table from the medium and gives the bytes to store here. take_link_table
 * finds the layout expected under the name, parses the bytes, matches the fields by name and goes
 * through the records; only then does it keep the bytes or rewrite them in the local layout. A
 * fault leaves as MediumFault before there is a result, while overflows are gathered and handed
 * back with it. No file is read or written here.
 */
#include "link/link_tables.h"

#include <fmt/format.h>

#include <set>
#include <utility>

#include "link/link_folder.h"
#include "platform/db/utils.h"
#include "platform/db/xbase.h"
#include "store/layouts.h"
#include "store/monthly_files.h"

namespace tbk::link {

namespace {

// What this program reads from a link table.
struct Reads {
  const db::Layout* layout = nullptr;  // its layout here; the records are written in it
  std::vector<std::string> optional;   // fields an older layout may lack
};

// TACHO.DBF keeps the launch point's own layout; these are the fields read from it.
const db::Layout& tacho_reads() {
  // Static because Reads, and each Read made from it, keeps a pointer into the layout instead of a
  // copy.
  static const db::Layout l = {{"DATE", 'D', 8, 0},  {"GLIDER", 'C', 3, 0}, {"P1", 'C', 15, 0},
                               {"P2", 'C', 15, 0},   {"UP", 'C', 4, 0},     {"DN", 'C', 4, 0},
                               {"START", 'N', 8, 2}, {"END", 'N', 8, 2},    {"TIME", 'C', 5, 0}};
  return l;
}
bool is_tacho(std::string_view n) { return n == "TACHO.DBF"; }

Reads reads_of(std::string_view name) {
  const std::string n = db::UPPER(name);
  if (n == "ACC.DBF" || n == "L_ACC.DBF") return {&store::acc_layout(), {}};
  if (n == "PILOTS.DBF") return {&store::pilots_layout(), {}};
  if (n == "L_FEE.DBF") return {&store::l_fee_layout(), {}};
  if (n == "LAUNCH.DBF") return {&store::launch_layout(), {}};
  if (n == "EXCEP.DBF") return {&store::excep_layout(), {}};
  if (n == "GLIDERS.DBF") return {&store::gliders_layout(), {}};
  if (n == "ITEMS.DBF") return {&store::items_layout(), {}};
  if (n == "Q_LST.DBF") return {&store::q_lst_layout(), {}};
  if (n == "KEEPER.DBF") return {&store::keeper_layout(), {}};
  if (n == "SALES.DBF") return {&store::sales_layout(), {}};
  if (is_tacho(n)) return {&tacho_reads(), {}};
  if (store::is_monthly_name(n)) return {&store::c_log_layout(), {"ACV"}};
  // The null layout is the mark of an unknown name: is_link_table answers false on it and
  // take_link_table throws.
  return {};
}

// One field read: where it is in the medium's table and how wide it is here.
struct Read {
  int field;
  const db::FieldSpec* ours;
};

// Pairs each field of our layout with its position in the medium's table, so the order of the
// columns there does not matter. Only a missing field or another type is refused here; a different
// width passes, and check_records then measures the text itself.
std::vector<Read> fields_read(const db::Table& t, const Reads& r, const std::string& name) {
  std::vector<Read> out;
  for (const db::FieldSpec& f : *r.layout) {
    const int i = t.field_index(f.name);
    if (i < 0) {
      if (std::find(r.optional.begin(), r.optional.end(), f.name) != r.optional.end()) continue;
      throw MediumFault(name, "no field " + f.name);
    }
    if (t.field(i).type != f.type)
      throw MediumFault(name,
                        fmt::format("field {} is {}, not {}", f.name, t.field(i).type, f.type));
    out.push_back({i, &f});
  }
  return out;
}

// Bytes from the medium go into messages through here: anything outside 0x20 to 0x7E becomes "?",
// so a tab or line end in a bad field cannot break up the text.
std::string shown(std::string_view v) {
  std::string s;
  for (char c : v)
    s += (static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7F) ? c : '?';
  return s;
}

// Every record of the medium's table, as far as this program reads it. Overflows are noted.
void check_records(const db::Table& t, const std::vector<Read>& reads, const std::string& name,
                   std::set<std::pair<std::uint32_t, std::string>>& overflows) {
  for (std::uint32_t r = 1; r <= t.reccount(); ++r) {
    const db::Rec rec = t.rec_at(r);
    // The first byte of a record is its deletion flag. Records marked "*" go through the same
    // field checks as the others, so a bad field in a deleted record also refuses the table.
    const char flag = rec.bytes()[0];
    if (flag != ' ' && flag != '*')
      throw MediumFault(name, fmt::format("record {} is marked \"{}\", neither blank nor *", r,
                                          shown(std::string_view(&flag, 1))));
    for (const Read& rd : reads) {
      const db::FieldSpec& f = *rd.ours;
      switch (rec.state(rd.field)) {
        case db::ValueState::Bad:
          throw MediumFault(
              name, fmt::format("record {}, field {}: \"{}\" is not a {}", r, f.name,
                                shown(rec.raw(rd.field)), f.type == 'N' ? "number" : "date"));
        case db::ValueState::Overflow:
          overflows.insert({r, f.name});
          break;
        case db::ValueState::Value:
          // Padding does not count: for a field 15 wide here, a 20 wide one on the medium passes
          // with 15 characters and 5 trailing blanks, and fails with 16 characters.
          if (f.type == 'C' && db::TRIM(rec.raw(rd.field)).size() > static_cast<std::size_t>(f.len))
            throw MediumFault(name, fmt::format("record {}, field {} is longer than {} characters",
                                                r, f.name, f.len));
          break;
      }
    }
  }
}

// The engine's reason without the file name it starts with.
std::string fault_detail(const db::DbError& e) {
  // MediumFault puts the file name in front again, so "ACC.DBF: reason" is cut to "reason" to keep
  // the name from showing twice. A text that does not start with the name stays whole.
  std::string what = e.what();
  const std::string label = e.path().filename().string() + ": ";
  if (what.rfind(label, 0) == 0) what.erase(0, label.size());
  return what;
}

}  // namespace

bool is_link_table(std::string_view name) { return reads_of(name).layout != nullptr; }

LinkTable take_link_table(std::string_view name_in, std::string bytes) {
  const std::string name = db::UPPER(name_in);
  const Reads reads = reads_of(name);
  if (!reads.layout) throw MediumFault(name, "not a table the link exchanges");
  LinkTable out;
  try {
    out.image = db::Table::read_image(name, bytes);
  } catch (const db::DbError& e) {
    throw MediumFault(name, fault_detail(e));
  }
  // A set, because the rewrite below can report an overflow that check_records has already noted;
  // each record and field is then named once, in record order.
  std::set<std::pair<std::uint32_t, std::string>> overflows;
  check_records(*out.image, fields_read(*out.image, reads, name), name, overflows);

  // Starts at 1 for the deletion flag: fields of 70 characters in all make a record of 71. The
  // medium's record length has to agree as well as its fields before its bytes are kept unchanged.
  int ours_length = 1;
  for (const db::FieldSpec& f : *reads.layout) ours_length += f.len;
  const bool same =
      *reads.layout == out.image->layout() && out.image->record_length() == ours_length;
  // TACHO.DBF is kept as it came, since tacho_reads lists only the fields read from it and a
  // rewrite in that layout would drop the others.
  if (same || is_tacho(name)) {
    out.bytes = std::move(bytes);
  } else {
    // Another layout: its records in ours, so the program finds the fields it uses.
    out.bytes =
        db::table_image(*out.image, *reads.layout, [&](std::uint32_t r, const std::string& f) {
          overflows.insert({r, f});
        });
    // Read again so that the image handed out describes the rewritten bytes and not the medium's
    // layout.
    out.image = db::Table::read_image(name, out.bytes);
  }
  for (const auto& [r, f] : overflows)
    out.overflows.push_back(fmt::format("{} record {}, field {}", name, r, f));
  return out;
}

}  // namespace tbk::link
