/*
 * Turns flight records into Flight values and those into report text. A FlightReader looks up the
 * field numbers once when built, and its read() then copies one record at a time. log_flights and
 * takeoff_flights run such a reader over C_LOG, in record order and in take-off order, and hand
 * back copies that don't depend on where the table moves next. The text functions at the end work
 * on those copies, relying on the fixed widths that read() gives the text fields.
 */
#include "flylog/flights.h"

#include <algorithm>
#include <array>

#include "accounts/flight_time.h"
#include "platform/db/areas.h"
#include "platform/db/index.h"
#include "platform/os/error_handler.h"
#include "ui/report_file.h"
#include "ui/settings.h"
#include "ui/text_helpers.h"
#include "ui/time_formats.h"

namespace tbk::flylog {

namespace {

struct FieldNeed {
  const char* name;
  char type;
  int width;  // the flight layout's width, to which text fields are fitted
};

// The fields these screens read, with the flight layout's types and widths.
constexpr std::array<FieldNeed, 17> kNeeded = {{
    {"DATE", 'D', 8},
    {"GLIDER", 'C', 3},
    {"P1", 'C', 15},
    {"P2", 'C', 15},
    {"CLASS", 'C', 8},
    {"UP", 'C', 4},
    {"DN", 'C', 4},
    {"LAUNCH", 'C', 8},
    {"TUG", 'C', 6},
    {"L_F", 'N', 6},
    {"S_F", 'N', 6},
    {"TAX", 'N', 5},
    {"DETAILS", 'C', 20},
    {"PAID", 'C', 1},
    {"DONE", 'L', 1},
    {"WHO_PAYS", 'C', 15},
    {"KMS", 'N', 4},
}};

// The default covers 'C', the one other type letter in kNeeded.
const char* type_word(char type) {
  switch (type) {
    case 'D':
      return "a date";
    case 'N':
      return "numeric";
    case 'L':
      return "logical";
    default:
      return "text";
  }
}

// Throwing here keeps -1 out of the reader's field numbers, so read() can use them without
// checking again. EXPED is the exception and is looked up separately.
int need(const db::Table& t, std::string_view name) {
  const int f = t.field_index(name);
  if (f < 0) throw os::InternalError(t.alias() + " has no field " + std::string(name));
  return f;
}

// A text field fitted to the flight layout's width, whatever width the file gave it.
std::string text(const db::Rec& r, int f, int width) { return db::PADR(r.raw(f), width); }

// Amounts are read exactly; a file with more than two decimals is rounded to the penny.
Money amount(const db::Rec& r, int f) {
  // get_money is used up to two decimals. A field with three or more goes through a double, and
  // from_double brings it to whole pennies.
  if (r.table().field(f).dec <= 2) return r.get_money(f);
  return Money::from_double(r.get_num(f));
}

}  // namespace

int Flight::minutes() const {
  // A flight not yet landed (or never timed) has no flight time, rather than one that runs on
  // to midnight.
  if (db::TRIM(up).empty() || db::TRIM(dn).empty()) return 0;
  return accounts::FLT_MINS(up, dn);
}

bool Flight::solo() const { return db::TRIM(p2).empty(); }

// Someone who neither flew as P1 nor P2 but pays for the flight is involved too. Callers that need
// the seat must compare p1 and p2 themselves, as write_today does.
bool Flight::involves(std::string_view name) const {
  return db::same_text(p1, name) || db::same_text(p2, name) || db::same_text(who_pays, name);
}

bool Flight::paid_by(std::string_view name) const { return db::same_text(who_pays, name); }

// Checks in the order of kNeeded and stops at the first problem, so a table with several faults
// reports one of them. Width is not compared: a file with a narrower or wider text field passes,
// because text() pads or cuts it when the record is read.
std::string flight_layout_problem(const db::Table& t) {
  for (const FieldNeed& n : kNeeded) {
    const int f = t.field_index(n.name);
    if (f < 0) return std::string("no field ") + n.name;
    if (t.field(f).type != n.type) return std::string(n.name) + " is not " + type_word(n.type);
  }
  return {};
}

FlightReader::FlightReader(const db::Table& t)
    : date_(need(t, "DATE")),
      glider_(need(t, "GLIDER")),
      p1_(need(t, "P1")),
      p2_(need(t, "P2")),
      cls_(need(t, "CLASS")),
      up_(need(t, "UP")),
      dn_(need(t, "DN")),
      launch_(need(t, "LAUNCH")),
      tug_(need(t, "TUG")),
      l_f_(need(t, "L_F")),
      s_f_(need(t, "S_F")),
      tax_(need(t, "TAX")),
      details_(need(t, "DETAILS")),
      paid_(need(t, "PAID")),
      done_(need(t, "DONE")),
      who_pays_(need(t, "WHO_PAYS")),
      kms_(need(t, "KMS")),
      exped_(-1) {
  // The initialisers above have already thrown for a missing field, so what this check adds is the
  // type of each one.
  const std::string problem = flight_layout_problem(t);
  if (!problem.empty()) throw os::InternalError(t.alias() + ": " + problem);
  // EXPED is optional. Without it, or when it is not logical, exped_ stays -1 and read() gives
  // false for every flight instead of refusing the table.
  const int exped = t.field_index("EXPED");
  if (exped >= 0 && t.field(exped).type == 'L') exped_ = exped;
}

// recno is merely stored in the result and does not select the record. The caller must pass the
// number that belongs to r, or leave it 0.
Flight FlightReader::read(const db::Rec& r, std::uint32_t recno) const {
  Flight f;
  f.recno = recno;
  f.date = r.get_date(date_);
  f.glider = text(r, glider_, 3);
  f.p1 = text(r, p1_, 15);
  f.p2 = text(r, p2_, 15);
  f.cls = text(r, cls_, 8);
  f.up = text(r, up_, 4);
  f.dn = text(r, dn_, 4);
  f.launch = text(r, launch_, 8);
  f.tug = text(r, tug_, 6);
  f.details = text(r, details_, 20);
  f.who_pays = text(r, who_pays_, 15);
  f.l_f = amount(r, l_f_);
  f.s_f = amount(r, s_f_);
  f.tax = amount(r, tax_);
  // The test for an empty text comes before taking the first character. An empty PAID counts as
  // blank, which the reports show as "A".
  f.paid = r.raw(paid_).empty() ? ' ' : r.raw(paid_)[0];
  f.done = r.get_bool(done_);
  f.kms = static_cast<int>(r.get_int(kms_));
  f.exped = exped_ >= 0 && r.get_bool(exped_);
  return f;
}

db::Table& c_log() { return db::areas().require("C_LOG"); }

// Goes by record number from 1 to reccount, so the log's controlling index has no influence on the
// order. Records that are not visible are passed over.
std::vector<Flight> log_flights(bool complete_only) {
  db::Table& t = c_log();
  const FlightReader reader(t);
  std::vector<Flight> out;
  for (std::uint32_t n = 1, last = t.reccount(); n <= last; ++n) {
    if (!t.visible(n)) continue;
    Flight f = reader.read(t.rec_at(n), n);
    if (!complete_only || f.done) out.push_back(std::move(f));
  }
  return out;
}

std::vector<Flight> takeoff_flights(std::string_view index_name, bool complete_only) {
  db::Table& t = c_log();
  // Both guards must be made before the filter, the index and go_top below change the log, since
  // they keep the state found here. They are released on return, after close_index has dropped the
  // temporary index, and also if something throws in between.
  const db::FilterGuard keep_order(t);
  const db::PosGuard keep_record(t);
  const FlightReader reader(t);
  const int up = t.field_index("UP");
  const int done = t.field_index("DONE");
  if (complete_only) t.set_filter([done](const db::Rec& r) { return r.get_bool(done); });
  // The key is the number from clock_value, so take-off order follows the clock and not the
  // spelling of UP: "0905" gives 905 and sorts before 1430.
  t.index_on(index_name, [up](const db::Rec& r) { return db::key_num(clock_value(r.raw(up))); });
  std::vector<Flight> out;
  for (t.go_top(); !t.eof(); t.skip()) out.push_back(reader.read(t.rec(), t.recno()));
  t.close_index(index_name);
  return out;
}

// A list searched from the start, not a map, keeps the types in order of first appearance.
// Launches stored as WINCH, AERO, WINCH give WINCH 2, then AERO 1. Texts are compared exactly,
// which works because read() fits each LAUNCH to 8 characters.
std::vector<std::pair<std::string, int>> launch_type_counts(const std::vector<Flight>& flights) {
  std::vector<std::pair<std::string, int>> types;
  for (const Flight& f : flights) {
    auto type = std::find_if(types.begin(), types.end(),
                             [&](const auto& t) { return t.first == f.launch; });
    if (type == types.end())
      types.emplace_back(f.launch, 1);
    else
      ++type->second;
  }
  return types;
}

// Goes through minutes so that different spellings of a time give one number: "14:30" is 870
// minutes, 870 / 60 is 14 and 870 % 60 is 30, giving 1430. The results compare in clock order, but
// their difference is not a number of minutes.
int clock_value(std::string_view time) {
  const int minutes = ui::MINS_24HR(time);
  return minutes / 60 * 100 + minutes % 60;
}

std::string person(std::string_view name) { return ui::CASED(ui::TWIST(name)); }

char paid_letter(const Flight& f) { return f.paid == ' ' || f.paid == 'F' ? 'A' : f.paid; }

std::string remark_line(const Flight& f) {
  // Needs DETAILS at its full 20 characters, as read() delivers it. The last 19 are then all that
  // follows the tee, and the subtraction below cannot go under zero.
  if (f.details.empty() || f.details[0] != '\xC3') return {};
  const std::string remark = db::ALLTRIM(f.details.substr(f.details.size() - 19));
  return remark.empty() ? std::string() : db::PADL(remark, 78);
}

// The widths here must agree with the column headings of the reports that print this line.
// Registration 3, two names of 14 and the blanks between them put the class 34 characters in,
// which is where write_launch_type_log has its "Class" heading. Names are stored 15 wide, so the
// last character can be cut.
std::string flight_line(const Flight& f, bool blank_before_paid) {
  return f.glider + " " + db::PADR(person(f.p1), 14) + " " + db::PADR(person(f.p2), 14) + " " +
         f.cls + " " + f.launch.substr(0, 6) + " " + f.up + ui::HM5(f.minutes()) +
         db::STR(f.kms, 4) + " " + f.fee().str(6) + (blank_before_paid ? " " : "") + paid_letter(f);
}

// Goes to whichever report is open, so SET_PRNT must have been called first. The remark line is
// written without the indent, because remark_line has already placed it against column 78.
void report_flight(std::string_view indent, const Flight& f, bool blank_before_paid) {
  ui::report_line(std::string(indent) + flight_line(f, blank_before_paid));
  const std::string remark = remark_line(f);
  if (!remark.empty()) ui::report_line(remark);
}

std::string day_name() { return db::CDOW(ui::settings().SYS_DATE); }

std::string working_date() { return ui::short_date(ui::settings().SYS_DATE); }

}  // namespace tbk::flylog
