/*
 * Edits a caller's variables in place on the text screen, one fixed-width field for each. A field
 * formats its variable into a buffer as wide as its picture, the editor changes only that buffer,
 * and on leaving the field a changed buffer is parsed back. EntryForm::read moves from field to
 * field, passing over those whose when_ says no, until a key or the end of the list ends the form.
 * The new value is already in the variable when valid_ runs, so checks can read it there. The form
 * keeps pointers to the variables, which must therefore outlive it.
 */
#include "platform/term/entry_form.h"

#include <cctype>
#include <cmath>
#include <stdexcept>

#include "platform/term/console.h"
#include "platform/term/keys.h"

namespace tbk::term {

// One set for the whole program: pressing Ins in one field changes insert mode for the fields and
// forms after it too.
EntrySettings& entry_settings() {
  static EntrySettings s;
  return s;
}

namespace {

// Template characters that stand for a place to type in. Others are literals that the cursor
// passes over.
constexpr std::string_view kPositionChars = "9#ANX!LY";

bool is_position(char c) { return kPositionChars.find(c) != std::string_view::npos; }
bool is_digit(int c) { return c >= '0' && c <= '9'; }
bool is_letter(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
int upper(int c) { return (c >= 'a' && c <= 'z') ? c - 32 : c; }
// Codes above 127 count as characters as well; 127 itself does not.
bool is_char_key(int k) { return k >= 32 && k <= 255 && k != 127; }

void ring() {
  if (entry_settings().bell) console().backend().beep();
}

// The part of a number's text that VAL reads: leading blanks skipped, a sign, digits and one
// point; it ends at anything else, a blank included.
std::string val_text(std::string_view s) {
  // "  -12 7" gives "-12" and "1.2.3" gives "1.2". Blank text gives an empty string, which
  // to_decimals relies on.
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  std::string out;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) out += s[i++];
  bool point = false;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (c >= '0' && c <= '9') {
      out += c;
    } else if (c == '.' && !point) {
      point = true;
      out += c;
    } else {
      break;
    }
  }
  return out;
}

// A copy of a variable's value, to put back after Esc.
using Snapshot = std::variant<std::string, db::Money, double, int, std::int64_t, db::Date>;

}  // namespace

// --- Field ------------------------------------------------------------------------------------

Field& Field::colours(Attr enhanced, Attr unselected) {
  // Draws at once because add has already shown the field in the default colours.
  enhanced_ = enhanced;
  unselected_ = unselected;
  draw(unselected_);
  return *this;
}

// Positions outside the field are simply not editable, so run_end may ask about the one past the
// end.
bool Field::editable(int pos) const {
  if (pos < 0 || pos >= width()) return false;
  if (kind_ == Kind::Number && pos == point_) return false;
  return is_position(templ_[static_cast<std::size_t>(pos)]);
}

// Variable to buffer. The buffer must come out as wide as the template, because the rest of the
// code uses one index for both.
void Field::load() {
  const int w = width();
  switch (kind_) {
    case Kind::Text: {
      const std::string& v = *std::get<std::string*>(var_);
      buf_ = db::PADR(v, w);
      // Literals replace whatever the value has in their places: "123456" under "99-99" shows as
      // "12-45".
      for (int i = 0; i < w; ++i)
        if (!is_position(templ_[static_cast<std::size_t>(i)]))
          buf_[static_cast<std::size_t>(i)] = templ_[static_cast<std::size_t>(i)];
      if (upper_)
        for (char& c : buf_) c = static_cast<char>(upper(static_cast<unsigned char>(c)));
      break;
    }
    case Kind::Number: {
      const int dec = decimals_ < 0 ? 0 : decimals_;
      std::visit(
          [&](auto* p) {
            using T = std::remove_pointer_t<decltype(p)>;
            if constexpr (std::is_same_v<T, db::Money>)
              buf_ = db::STR(*p, w, dec);
            else if constexpr (std::is_same_v<T, double>)
              buf_ = db::STR(*p, w, dec);
            else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, std::int64_t>)
              buf_ = db::STR(static_cast<double>(*p), w, dec);
          },
          var_);
      break;
    }
    case Kind::Date:
      buf_ = db::DTOC(*std::get<db::Date*>(var_));
      buf_ = db::PADR(buf_, w);
      break;
  }
}

// Buffer to variable. Returns false, leaving the variable alone, only for a date that cannot be
// read; bad_input is then set.
bool Field::store(bool* bad_input) {
  *bad_input = false;
  switch (kind_) {
    // Text goes back at the full width of the field, with its literals and trailing blanks.
    case Kind::Text:
      *std::get<std::string*>(var_) = buf_;
      return true;
    case Kind::Number: {
      // Still the asterisks of a value too wide for the picture: nothing was typed over them.
      if (overflowed()) return true;
      // The buffer is read as VAL reads it: up to the first blank after the digits, so what
      // stands after a gap ("30  0.00") is not joined to the digits before it. A blank among
      // the decimals is a nought in its place ("12. 5" is 12.05).
      std::string buffer;
      // Literals are left out: "1,234.50" under "9,999.99" is read as "1234.50".
      for (int i = 0; i < width(); ++i) {
        char c = buf_[static_cast<std::size_t>(i)];
        if (i == point_)
          buffer += '.';
        else if (editable(i))
          buffer += (c == ' ' && point_ >= 0 && i > point_) ? '0' : c;
      }
      const std::string text = val_text(buffer);
      std::visit(
          [&](auto* p) {
            using T = std::remove_pointer_t<decltype(p)>;
            if constexpr (std::is_same_v<T, db::Money>) {
              // The exact reading of the text comes first; going through a double is only for text
              // that parse refuses.
              auto m = db::Money::parse(text);
              *p = m ? *m : db::Money::from_double(db::VAL(text));
            } else if constexpr (std::is_same_v<T, double>) {
              *p = db::VAL(text);
            } else if constexpr (std::is_same_v<T, int>) {
              *p = static_cast<int>(std::llround(db::VAL(text)));
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
              *p = std::llround(db::VAL(text));
            }
          },
          var_);
      return true;
    }
    case Kind::Date: {
      // A date left entirely blank is a valid entry and stores the empty date. Only text that was
      // typed and yields an empty date is refused.
      bool blank = true;
      for (int i = 0; i < width(); ++i)
        if (editable(i) && buf_[static_cast<std::size_t>(i)] != ' ') blank = false;
      db::Date d = blank ? db::Date() : db::CTOD(buf_);
      if (!blank && d.empty()) {
        *bad_input = true;
        return false;
      }
      *std::get<db::Date*>(var_) = d;
      return true;
    }
  }
  return true;
}

// Asks for the kind first, since an asterisk in a text field is ordinary text.
bool Field::overflowed() const {
  if (kind_ != Kind::Number) return false;
  for (int i = 0; i < width(); ++i)
    if (editable(i) && buf_[static_cast<std::size_t>(i)] == '*') return true;
  return false;
}

void Field::draw(Attr attr) const { console().screen().say(row_, col_, buf_, attr); }

// Call after changing the variable outside the form; what the buffer held is lost.
void Field::redraw() {
  load();
  draw(unselected_);
}

// --- Editing one field ------------------------------------------------------------------------

enum class Leave { None, Next, Enter, Prev, Write, Escape, First };

// The state of one visit to a field. It works on the field's own buffer and leaves the variable to
// EntryForm::read, which makes a new editor on each visit.
struct FieldEditor {
  Field& f;
  // Index into the buffer. It equals the width after the last place is filled with confirm on, so
  // test it with editable before using it as an index.
  int pos = 0;
  // While true, the first character typed replaces the whole value instead of one place.
  bool clear_pending = false;
  // The buffer as loaded, for Ctrl+U.
  std::string original;

  explicit FieldEditor(Field& field) : f(field) { reset(); }

  // Also used when valid_ refuses a value: the buffer is loaded afresh and typing replaces it
  // again if the field is of that sort.
  void reset() {
    f.load();
    original = f.buf_;
    pos = first();
    clear_pending = f.clear_first_;
  }
  // Gives 0 when no place is editable, so the result still has to be tested before typing there.
  int first() const {
    for (int i = 0; i < f.width(); ++i)
      if (f.editable(i)) return i;
    return 0;
  }
  int last() const {
    for (int i = f.width() - 1; i >= 0; --i)
      if (f.editable(i)) return i;
    return 0;
  }
  // Passes over literals and the decimal point; -1 when there is nothing further.
  int next(int p) const {
    for (int i = p + 1; i < f.width(); ++i)
      if (f.editable(i)) return i;
    return -1;
  }
  int prev(int p) const {
    for (int i = p - 1; i >= 0; --i)
      if (f.editable(i)) return i;
    return -1;
  }
  // The end of the run of editable positions that p belongs to.
  int run_end(int p) const {
    // Literals and the point end a run, so inserting or deleting on one side never moves
    // characters across them.
    int e = p;
    while (f.editable(e + 1)) ++e;
    return e;
  }
  char& at(int p) { return f.buf_[static_cast<std::size_t>(p)]; }

  void blank_all() {
    for (int i = 0; i < f.width(); ++i)
      if (f.editable(i)) at(i) = ' ';
    pos = first();
  }

  // The character as the position accepts it, or 0 when refused.
  int accept(int c, int p) const {
    // The place must lie inside the template: key makes sure of it by testing pos first or by
    // passing first().
    const char t = f.templ_[static_cast<std::size_t>(p)];
    const bool number = f.kind_ == Field::Kind::Number;
    int r = 0;
    switch (t) {
      // A number may take a sign here, but a blank is refused; '#' takes both.
      case '9':
        r = (is_digit(c) || (number && (c == '-' || c == '+'))) ? c : 0;
        break;
      case '#':
        r = (is_digit(c) || c == ' ' || c == '-' || c == '+') ? c : 0;
        break;
      case 'A':
        r = is_letter(c) ? c : 0;
        break;
      case 'N':
        r = (is_letter(c) || is_digit(c)) ? c : 0;
        break;
      case 'X':
        r = c;
        break;
      case '!':
        r = upper(c);
        break;
      case 'L':
        r = std::string_view("TFYNtfyn").find(static_cast<char>(c)) != std::string_view::npos
                ? upper(c)
                : 0;
        break;
      case 'Y':
        r = std::string_view("YNyn").find(static_cast<char>(c)) != std::string_view::npos ? upper(c)
                                                                                          : 0;
        break;
      default:
        r = 0;
    }
    // With "  5" in the buffer a minus is accepted in the second place, but refused after the 5.
    if (number && (r == '-' || r == '+')) {
      // A sign only ahead of every digit.
      for (int i = 0; i < p; ++i)
        if (f.editable(i) && at_const(i) != ' ') return 0;
    }
    if (r && f.upper_) r = upper(r);
    return r;
  }
  char at_const(int p) const { return f.buf_[static_cast<std::size_t>(p)]; }

  void to_decimals() {
    // The whole part as it would be read, right-aligned before the point.
    std::string typed;
    // Under "999.99", a 5 typed first leaves "5  .  ". The point key turns it into "  5.  " with
    // the cursor on the first decimal.
    for (int i = 0; i < f.point_; ++i)
      if (f.editable(i)) typed += at(i);
    const std::string whole = val_text(typed);
    std::vector<int> slots;
    for (int i = 0; i < f.point_; ++i)
      if (f.editable(i)) slots.push_back(i);
    // Blanked before the digits are copied, as old and new places may overlap. The text is already
    // held in whole.
    for (int i : slots) at(i) = ' ';
    int k = static_cast<int>(whole.size()) - 1;
    // Filled from the right, passing over literals. The text never has more characters than there
    // are places, having come from them.
    for (int j = static_cast<int>(slots.size()) - 1; j >= 0 && k >= 0; --j, --k)
      at(slots[static_cast<std::size_t>(j)]) = whole[static_cast<std::size_t>(k)];
    // With nothing typed before the point, a nought is shown there.
    if (whole.empty() && !slots.empty()) at(slots.back()) = '0';
    int n = next(f.point_);
    if (n >= 0) pos = n;
  }

  // Closes the gap within the run: deleting the 2 of "1234.50" leaves "134 .50", decimals
  // untouched.
  void delete_at(int p) {
    const int e = run_end(p);
    for (int i = p; i < e; ++i) at(i) = at(i + 1);
    at(e) = ' ';
  }

  void word_right() {
    // First to the end of the present word, then over blanks and literals. With no further word
    // the cursor stays.
    int p = pos;
    while (p < f.width() && at(p) != ' ') ++p;
    while (p < f.width() && (at(p) == ' ' || !f.editable(p))) ++p;
    if (p < f.width() && f.editable(p)) pos = p;
  }
  void word_left() {
    // Steps through editable places only, so a literal does not break a word. Stops at the place
    // whose left neighbour is blank, or at the first one.
    int p = prev(pos);
    while (p >= 0 && at(p) == ' ') p = prev(p);
    while (p >= 0) {
      int q = prev(p);
      if (q < 0 || at(q) == ' ') break;
      p = q;
    }
    if (p >= 0) pos = p;
  }

  // Handles one key; returns how the field is left, or None to stay.
  Leave key(int k, bool escape_on) {
    const bool number = f.kind_ == Field::Kind::Number;
    if (is_char_key(k)) {
      // Comma and point both mean the decimal point. In a number without decimals they are
      // refused.
      if (number && (k == '.' || k == ',')) {
        if (f.point_ < 0) {
          ring();
          return Leave::None;
        }
        // An old value goes first: the point key as the first key on 12.50 leaves a nought before
        // the point and empty decimals.
        if (clear_pending || f.overflowed()) blank_all();
        clear_pending = false;
        to_decimals();
        f.changed_ = true;
        return Leave::None;
      }
      // The character is tried against the first place before anything is cleared, so a refused
      // key does not cost the user the old value.
      if (clear_pending || (number && f.overflowed())) {
        if (!accept(k, first())) {
          ring();
          return Leave::None;
        }
        blank_all();
      }
      clear_pending = false;
      // True past the last place with confirm on, and in a field without any editable place.
      if (!f.editable(pos)) return Leave::None;
      int c = accept(k, pos);
      if (!c) {
        ring();
        return Leave::None;
      }
      if (entry_settings().insert) {
        const int e = run_end(pos);
        // Moved from the end of the run backwards, and its last character drops out: x inserted
        // after the a of "abcd" gives "axbc".
        for (int i = e; i > pos; --i) at(i) = at(i - 1);
      }
      at(pos) = static_cast<char>(c);
      f.changed_ = true;
      int n = next(pos);
      if (n >= 0) {
        pos = n;
        return Leave::None;
      }
      // The last place was just filled. Without confirm the field is left as if by Enter.
      ring();
      if (!entry_settings().confirm) return Leave::Enter;
      pos = f.width();  // past the end: more typing is refused until the cursor moves back
      return Leave::None;
    }
    // Keys that leave the field are handled before the buffer is touched; read decides about
    // storing.
    switch (k) {
      case key::Enter:
        return Leave::Enter;
      case key::Esc:
        return escape_on ? Leave::Escape : Leave::None;
      case key::Up:
      case key::ShiftTab:
        return Leave::Prev;
      case key::Down:
      case key::Tab:
        return Leave::Next;
      case key::PgDn:
      case key::PgUp:
      case key::CtrlW:
        return Leave::Write;
      case key::CtrlHome:
        return Leave::First;
      default:
        break;
    }
    if (k == key::Backspace && number && clear_pending) {
      // Before anything is typed the cursor stands at the start: Backspace throws the value
      // away, as typing would, instead of leaving it to be overtyped digit by digit.
      blank_all();
      clear_pending = false;
      f.changed_ = true;
      return Leave::None;
    }
    // Any key that gets this far, even one without a use here, ends the state in which typing
    // replaces the value.
    clear_pending = false;
    switch (k) {
      case key::Left: {
        int p = prev(pos);
        if (p >= 0) pos = p;
        break;
      }
      case key::Right: {
        int n = next(pos);
        if (n >= 0) pos = n;
        break;
      }
      case key::Home:
        pos = first();
        break;
      case key::End: {
        // Goes to the place after the last character that is not blank: "ab  " gives index 2. A
        // full field gives its last place, a blank one its first.
        int p = first();
        for (int i = 0; i < f.width(); ++i)
          if (f.editable(i) && at(i) != ' ') p = i;
        if (at(p) != ' ') {
          int n = next(p);
          if (n >= 0) p = n;
        }
        pos = p;
        break;
      }
      case key::Del:
        if (f.editable(pos)) {
          delete_at(pos);
          f.changed_ = true;
        }
        break;
      case key::Backspace: {
        // prev passes over literals, so at the first decimal this removes the last digit before
        // the point and leaves the decimals alone.
        int p = prev(pos);
        if (p >= 0) {
          pos = p;
          delete_at(pos);
          f.changed_ = true;
        }
        break;
      }
      case key::Ins:
        entry_settings().insert = !entry_settings().insert;
        break;
      case key::ctrl('Y'):
        // Clears from the cursor to the end; the cursor does not move.
        for (int i = pos; i < f.width(); ++i)
          if (f.editable(i)) at(i) = ' ';
        f.changed_ = true;
        break;
      case key::ctrl('U'):
        f.buf_ = original;
        pos = first();
        break;
      case key::CtrlLeft:
        word_left();
        break;
      case key::CtrlRight:
        word_right();
        break;
      default:
        break;
    }
    return Leave::None;
  }
};

// --- The form ---------------------------------------------------------------------------------

Field& EntryForm::add(int row, int col, Field::Var var, Field::Kind kind, std::string_view picture,
                      int width) {
  auto f = std::make_unique<Field>();
  f->var_ = var;
  f->kind_ = kind;
  f->row_ = row;
  f->col_ = col;
  f->enhanced_ = console().enhanced();
  f->unselected_ = console().unselected();

  std::string_view templ = picture;
  // "@K 999.99" has the function K and the template "999.99". "@!" alone leaves the template
  // empty, so the default for the kind is used.
  if (!picture.empty() && picture[0] == '@') {
    std::size_t sp = picture.find(' ');
    std::string_view funcs =
        picture.substr(1, sp == std::string_view::npos ? picture.npos : sp - 1);
    for (char c : funcs) {
      if (c == '!') f->upper_ = true;
      if (c == 'K' || c == 'k') f->clear_first_ = true;
    }
    templ = sp == std::string_view::npos ? std::string_view() : picture.substr(sp + 1);
  }

  switch (kind) {
    case Field::Kind::Text: {
      if (!templ.empty()) {
        f->templ_ = std::string(templ);
      } else {
        // Without a width the present length of the variable counts; an empty string still gets
        // one place.
        int w = width > 0 ? width : static_cast<int>(std::get<std::string*>(var)->size());
        f->templ_ = std::string(static_cast<std::size_t>(w < 1 ? 1 : w), 'X');
      }
      break;
    }
    case Field::Kind::Number: {
      f->templ_ = templ.empty() ? std::string("9999999999") : std::string(templ);
      // "999.99" gives point_ 3 and decimals_ 2.
      std::size_t dot = f->templ_.find('.');
      if (dot != std::string::npos) {
        f->point_ = static_cast<int>(dot);
        f->decimals_ = static_cast<int>(f->templ_.size() - dot - 1);
      } else {
        f->decimals_ = 0;
      }
      // Set whether or not the picture asks for it: the first digit typed replaces a number.
      f->clear_first_ = true;
      break;
    }
    case Field::Kind::Date: {
      // The text of an empty date supplies the template: its blanks become digit places, its
      // separators stay as literals.
      std::string blank = db::DTOC(db::Date());
      f->templ_.clear();
      for (char c : blank) f->templ_ += (c == ' ') ? '9' : c;
      break;
    }
  }
  // Needs the template, point and decimals set above.
  f->load();
  f->draw(f->unselected_);
  // Fields are held by pointer, so references returned earlier stay valid as the list grows.
  fields_.push_back(std::move(f));
  return *fields_.back();
}

Field& EntryForm::get(int row, int col, std::string& var, std::string_view picture, int width) {
  return add(row, col, &var, Field::Kind::Text, picture, width);
}
// Width 0, because a number takes its width from its picture.
Field& EntryForm::get(int row, int col, db::Money& var, std::string_view picture) {
  return add(row, col, &var, Field::Kind::Number, picture, 0);
}
Field& EntryForm::get(int row, int col, double& var, std::string_view picture) {
  return add(row, col, &var, Field::Kind::Number, picture, 0);
}
Field& EntryForm::get(int row, int col, int& var, std::string_view picture) {
  return add(row, col, &var, Field::Kind::Number, picture, 0);
}
Field& EntryForm::get(int row, int col, std::int64_t& var, std::string_view picture) {
  return add(row, col, &var, Field::Kind::Number, picture, 0);
}
Field& EntryForm::get(int row, int col, db::Date& var) {
  return add(row, col, &var, Field::Kind::Date, {}, 0);
}

void EntryForm::redraw() {
  for (auto& f : fields_) f->redraw();
}

// Runs the form until it is left and reports how. A form with no field to enter returns Enter at
// once.
FormExit EntryForm::read() {
  updated_ = false;
  // A setting made on the form wins over the program-wide one.
  const bool escape_on = escape_.value_or(entry_settings().escape);
  const bool arrows = exit_arrows_.value_or(entry_settings().exit_arrows);
  const int n = size();
  if (n == 0) return FormExit::Enter;

  // Asked afresh whenever a field is considered, so it can depend on values stored a moment ago.
  auto enterable = [&](int i) {
    return !fields_[static_cast<std::size_t>(i)]->when_ ||
           fields_[static_cast<std::size_t>(i)]->when_();
  };
  // The next enterable field from i in direction d, or -1.
  auto seek = [&](int i, int d) {
    for (; i >= 0 && i < n; i += d)
      if (enterable(i)) return i;
    return -1;
  };

  // start_ serves one call only; a value outside the list means the first field.
  pos_ = seek(start_ < 0 || start_ >= n ? 0 : start_, +1);
  start_ = 0;
  if (pos_ < 0) return FormExit::Enter;

  // An arrow or Ctrl+Home that finds no other field keeps the user where they are: Esc must then
  // still give back the value the field had when the user came to it.
  Snapshot before;
  bool assigned = false;
  bool stayed = false;
  for (;;) {
    Field& f = *fields_[static_cast<std::size_t>(pos_)];
    f.changed_ = false;
    // Taken on arrival and not when the user stayed, or Esc would give back a value already
    // changed during this visit.
    if (!stayed) {
      before = std::visit([](auto* p) -> Snapshot { return *p; }, f.var_);
      assigned = false;
    }
    stayed = false;
    FieldEditor ed(f);
    Leave how = Leave::None;
    for (;;) {
      f.draw(f.enhanced_);
      set_cursor(f.row_, f.col_ + ed.pos);
      how = ed.key(inkey(0.0), escape_on);
      if (how == Leave::None) continue;
      if (how == Leave::Escape) break;
      bool bad = false;
      // A field merely passed through is not stored, so a value with more decimals than the
      // picture shows is not rounded by it.
      if (f.changed_) {
        if (!f.store(&bad)) {
          ring();
          continue;  // not a date: stay, buffer as typed
        }
        assigned = true;
        if (f.changed_) updated_ = true;
      }
      // Shows the value as stored: a 5 typed at the left moves to its place at the right.
      f.load();
      // The refused value stays in the variable while the user corrects it; assigned is set, so
      // Esc can still undo it.
      if (f.valid_ && !f.valid_()) {
        ed.reset();
        continue;
      }
      break;
    }

    if (how == Leave::Escape) {
      // Only the present field goes back. Fields left earlier keep what was stored in them.
      if (assigned)
        std::visit([&](auto* p) { *p = std::get<std::remove_pointer_t<decltype(p)>>(before); },
                   f.var_);
      f.load();
      f.draw(f.unselected_);
      return FormExit::Escape;
    }
    f.draw(f.unselected_);

    switch (how) {
      case Leave::Write:
        return FormExit::Write;
      case Leave::First: {
        int p = seek(0, +1);
        // Already on the first enterable field, or none found: this counts as staying, so the
        // snapshot is kept.
        stayed = p < 0 || p == pos_;
        pos_ = p < 0 ? pos_ : p;
        break;
      }
      case Leave::Enter: {
        int p = seek(pos_ + 1, +1);
        // Enter in the last field ends the form whatever the arrow setting.
        if (p < 0) return FormExit::Enter;
        pos_ = p;
        break;
      }
      case Leave::Next: {
        int p = seek(pos_ + 1, +1);
        if (p < 0) {
          // Down past the last field leaves the form only if arrows may; otherwise the same field
          // is entered again.
          if (arrows) return FormExit::Down;
          stayed = true;
        } else {
          pos_ = p;
        }
        break;
      }
      case Leave::Prev: {
        int p = seek(pos_ - 1, -1);
        // The same rule at the upper end, for Up and Shift+Tab.
        if (p < 0) {
          if (arrows) return FormExit::Up;
          stayed = true;
        } else {
          pos_ = p;
        }
        break;
      }
      default:
        break;
    }
  }
}

}  // namespace tbk::term
