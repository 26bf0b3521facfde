// One-line entry forms: fields placed on the screen and read together, as xBase GET/READ does.
//
// A caller builds a form, adds fields bound to its own variables, and reads it:
//
//   Money amount;  std::string reason(20, ' ');
//   EntryForm form;
//   form.get(10, 35, amount, "99999.99").valid([&] { return amount > Money(); });
//   form.get(11, 39, reason).valid([&] { return !db::TRIM(reason).empty(); });
//   FormExit how = form.read();     // then lastkey() tells the key that ended it
//
// Each field is drawn when it is added, in the unselected colour of the colour setting current
// then; while it is being edited it shows in the enhanced colour, afterwards in the unselected
// colour again. The cursor is placed in the field; its shape is the caller's.
//
// Pictures. A template of position characters: 9 (digit; sign for numbers), # (digit, blank,
// sign), A (letter), N (letter or digit), X (anything), ! (anything, letters upper-cased),
// L (T F Y N), Y (Y N); any other character is a literal that the cursor skips. A leading
// function "@!" upper-cases every letter, "@K" clears the field at the first typed character;
// a function may be followed by a blank and a template ("@! XXXX"). Without a template a text
// field is as wide as its variable (or the width given) and accepts anything.
// Number fields take "99999.99", "999", "9" and the like (digits, one "."); the first typed
// digit clears the old value (Backspace as the first key too), "." moves to the decimals, and
// the value is right-aligned when the field is left. The buffer is read as VAL reads it: from
// the first digit (or sign) up to the first blank after it, so "30  0.00" is 30; a blank among
// the decimals is a nought. When the field is left it shows the value its variable was given.
// A value too wide for the picture shows as asterisks and is kept until something is typed
// over them.
// Date fields follow the date format in force when the field is added ("99/99/99" for
// dd/mm/yy); a date that is not a real date keeps the user in the field, a blank one is the
// empty date.
//
// Keys in a field: Left Right Home End Del Backspace, Ins (insert / overtype, shared by all
// forms), Ctrl+Y (blank to the end), Ctrl+U (undo the field), Ctrl+Left Ctrl+Right (words).
// Enter leaves the field for the next one (the form ends after the last), as does typing into
// the last position of a field when confirm is off. Up and Down (Shift+Tab and Tab) go to the
// previous or next field; above the first or below the last field they leave the form only
// when exit_arrows is on, otherwise they stay. PgDn, PgUp and Ctrl+W end the form; Ctrl+Home
// goes to the first field. Esc abandons the form when escape is on (the field being edited
// gets back the value it had on entry; fields already left keep their new values) and is
// ignored otherwise.
//
// A valid rule is asked whenever a field is left other than by Esc, after its variable has
// been given the typed value; while it answers false the user stays in that field. A when rule
// is asked before a field is entered; a field whose rule answers false is passed over.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/db/xbase.h"
#include "platform/term/colour.h"

namespace tbk::term {

// The console-wide ways of entry (xBase SET CONFIRM, BELL, ESCAPE, READEXIT, READINSERT).
// The program starts with confirm off, bell off, escape on, exit_arrows off, insert off.
struct EntrySettings {
  bool confirm = false;      // on: a full field waits for Enter
  bool bell = false;         // on: the bell sounds when a field fills or a key is refused
  bool escape = true;        // on: Esc abandons a form
  bool exit_arrows = false;  // on: Up above the first field / Down below the last leave
  bool insert = false;       // insert mode (Ins toggles it)
};
EntrySettings& entry_settings();

// Puts back the entry settings when it goes out of scope.
class EntrySettingsGuard {
 public:
  EntrySettingsGuard() : saved_(entry_settings()) {}
  ~EntrySettingsGuard() { entry_settings() = saved_; }
  EntrySettingsGuard(const EntrySettingsGuard&) = delete;
  EntrySettingsGuard& operator=(const EntrySettingsGuard&) = delete;

 private:
  EntrySettings saved_;
};

// How a form was left.
enum class FormExit {
  Enter,   // past the last field (Enter, or a full last field)
  Escape,  // Esc
  Write,   // PgDn, PgUp or Ctrl+W
  Up,      // Up above the first field (exit_arrows on)
  Down,    // Down below the last field (exit_arrows on)
};

using Rule = std::function<bool()>;

class EntryForm;

// One field of a form. Returned by EntryForm::get for setting rules and colours.
class Field {
 public:
  Field& valid(Rule rule) {
    valid_ = std::move(rule);
    return *this;
  }
  Field& when(Rule rule) {
    when_ = std::move(rule);
    return *this;
  }
  Field& colours(Attr enhanced, Attr unselected);

  int row() const { return row_; }
  int col() const { return col_; }
  int width() const { return static_cast<int>(templ_.size()); }
  // What the field shows now (the editing buffer while it is edited).
  const std::string& buffer() const { return buf_; }
  bool changed() const { return changed_; }

  // The field drawn again from its variable (after the caller changed the variable).
  void redraw();

  enum class Kind { Text, Number, Date };
  Kind kind() const { return kind_; }

 private:
  friend class EntryForm;
  friend struct FieldEditor;
  using Var = std::variant<std::string*, db::Money*, double*, int*, std::int64_t*, db::Date*>;

  void load();                  // buffer from the variable
  bool store(bool* bad_input);  // variable from the buffer; false on a bad date
  bool overflowed() const;      // a number field showing the asterisks of a value too wide
  void draw(Attr attr) const;
  bool editable(int pos) const;

  Var var_;
  Kind kind_ = Kind::Text;
  int row_ = 0, col_ = 0;
  std::string templ_;  // one position character per column ('X' for a plain field)
  bool upper_ = false;
  bool clear_first_ = false;  // @K, and always for numbers
  int decimals_ = -1;         // number fields: decimals (0 for none), position of the point
  int point_ = -1;
  Attr enhanced_ = 0, unselected_ = 0;
  std::string buf_;
  bool changed_ = false;
  Rule valid_, when_;
};

class EntryForm {
 public:
  EntryForm() = default;
  EntryForm(const EntryForm&) = delete;
  EntryForm& operator=(const EntryForm&) = delete;

  // A text field; width 0 = the variable's length (at least 1). The variable gets the whole
  // field, blank-padded to its width. A template in the picture fixes the width instead.
  Field& get(int row, int col, std::string& var, std::string_view picture = {}, int width = 0);
  // Number fields; the picture gives width and decimals ("99999.99"). Money is kept exact.
  Field& get(int row, int col, db::Money& var, std::string_view picture);
  Field& get(int row, int col, double& var, std::string_view picture);
  Field& get(int row, int col, int& var, std::string_view picture);
  Field& get(int row, int col, std::int64_t& var, std::string_view picture);
  // A date field in the current date format.
  Field& get(int row, int col, db::Date& var);

  // Reads the form from its first field. Returns how it was left; an empty form returns Enter.
  // Override the console-wide Esc and arrow settings for this read with the setters below.
  FormExit read();
  void set_escape(bool on) { escape_ = on; }
  void set_exit_arrows(bool on) { exit_arrows_ = on; }
  // Starts the next read at this field (0-based) instead of the first.
  void set_start(int field) { start_ = field; }

  // True when the last read changed any variable.
  bool updated() const { return updated_; }
  // The field being edited, or left last (0-based).
  int position() const { return pos_; }
  int size() const { return static_cast<int>(fields_.size()); }
  Field& field(int i) { return *fields_.at(static_cast<std::size_t>(i)); }
  // All fields drawn again from their variables in the unselected colour.
  void redraw();
  void clear() { fields_.clear(); }

 private:
  Field& add(int row, int col, Field::Var var, Field::Kind kind, std::string_view picture,
             int width);

  std::vector<std::unique_ptr<Field>> fields_;
  std::optional<bool> escape_, exit_arrows_;  // none: the console-wide setting
  int start_ = 0;
  int pos_ = 0;
  bool updated_ = false;
};

}  // namespace tbk::term
