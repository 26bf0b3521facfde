/*
 * Keeps the small letter files in the program folder that tell the link code which kinds of data
 * have changed, and the date from which a change applies. APPLY_CHG_ puts that date in record 1 of
 * PARMS and then records the kind's letter through SET_EXPLST. The export reads both back: for a
 * letter in UPDATE.ID it writes the date to the kind's date file and sends that with the tables.
 */
#include "link/change_list.h"

#include "link/link_files.h"
#include "link/link_folder.h"
#include "platform/db/areas.h"
#include "platform/os/drives.h"
#include "platform/os/file.h"
#include "platform/os/text_file.h"
#include "ui/date_box.h"
#include "ui/msg_box.h"
#include "ui/settings.h"
#include "ui/yn_box.h"

namespace tbk::link {

namespace {

// L_EXP skips an empty table name, so a kind with a single table needs "" in its second slot.
constexpr std::array<ChangeKind, 5> kKinds = {{
    {'S', "S_UPDATE", "S_UPDATE.DAT", {"ITEMS.DBF", ""}},
    {'H', "L_UPDATE", "H_UPDATE.DAT", {"L_FEE.DBF", "LAUNCH.DBF"}},
    {'E', "E_UPDATE", "E_UPDATE.DAT", {"EXCEP.DBF", ""}},
    {'P', "P_UPDATE", "P_UPDATE.DAT", {"PARMS.DBF", ""}},
    {'G', "G_UPDATE", "G_UPDATE.DAT", {"GLIDERS.DBF", ""}},
}};

// The letter goes in front of the old text: adding S to a list that begins with H gives SH. A
// letter already in the text leaves the file unwritten, which keeps it from occurring twice.
void add_letter(std::string_view file, char letter) {
  fs::path path = local_file(file);
  if (!find_file(os::program_folder(), file)) os::write_text_file(path, kEmptyList);
  path = *find_file(os::program_folder(), file);
  std::string text = os::read_text_start(path, kSmallFileStart);
  if (text.find(letter) != std::string::npos) return;
  os::write_text_file(path, std::string(1, letter) + text + std::string(1, os::kEndOfFile));
}

}  // namespace

const std::array<ChangeKind, 5>& change_kinds() { return kKinds; }

std::string read_change_list(std::string_view file) {
  auto path = find_file(os::program_folder(), file);
  return path ? os::read_text_start(*path, kSmallFileStart) : std::string();
}

bool pending(char letter) {
  return read_change_list("UPDATE.ID").find(letter) != std::string::npos;
}

void reset_change_list(std::string_view file) {
  os::write_text_file(target_in(os::program_folder(), file), kEmptyList);
}

void SET_EXPLST(char letter) {
  add_letter("UPDATE.ID", letter);
  add_letter("F_T.ID", letter);
}

bool APPLY_CHG_(std::string_view kind) {
  auto& s = ui::settings();
  if (s.LOOK || kind.size() != 1) return false;
  const char k = kind[0];
  // Callers say L for membership classes and launch fees, while kKinds and the change lists hold
  // that kind as H. H itself is refused as an argument.
  const char letter = k == 'L' ? 'H' : k;
  const ChangeKind* found = nullptr;
  for (const ChangeKind& c : kKinds)
    if (c.letter == letter) found = &c;
  if (!found || k == 'H') return false;

  if (k == 'L' || k == 'S') {
    const char* what = k == 'L' ? "Membership Classes and Launch Fees" : "Sundry Sale Items";
    if (!ui::YN_BOX(10, 0, s.RED_COL,
                    centred(std::string("Have you made changes to ") + what + "?  Y/N"), true, 'N'))
      return false;
  }
  db::AreaGuard area;
  db::Table& p = db::areas().require("PARMS");
  p.go_to(1);
  db::Date stored = p.get_date(found->date_field);
  db::Date when = ui::DATE_BOX(10, 5, s.RED_COL, "When do you want these changes to be applied?",
                               false, stored.empty() ? ui::today() : stored, ui::DATE_ANY);
  // Selects record 1 again, so the date lands there whatever happened to the record position while
  // the date box was up.
  p.go_to(1);
  p.put_date(found->date_field, when);
  p.commit();
  // The letter has to be recorded along with the date: L_EXP blanks the date field of a kind whose
  // letter is not in UPDATE.ID.
  SET_EXPLST(letter);
  ui::MSG_BOX(10, 0, s.RED_COL,
              centred("OK. Changes will be effective from " + db::DTOC(when) +
                      " after next link.  Hit a key."),
              0);
  return true;
}

void write_version_file() {
  os::write_text_file(target_in(os::program_folder(), "T_VER.DAT"),
                      ui::settings().VER_NUMB + "\r\n\x1A");
}

void write_date_file(std::string_view file, db::Date date) {
  os::write_text_file(target_in(os::program_folder(), file), db::DTOC(date) + "\r\n\x1A");
}

}  // namespace tbk::link
