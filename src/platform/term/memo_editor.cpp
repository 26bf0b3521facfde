/*
 * Edits a text held as a list of paragraphs without line ends, from which the wrapped display
 * lines are worked out afresh before every key. The loop in run() calls layout(), draws, reads a
 * key and lets handle() change the paragraphs or the cursor. The cursor is stored as paragraph and
 * offset; its line, its column and the scrolling follow from that in layout(). After an edit the
 * display lines are stale until layout() runs again. Splitting and wrapping are shared with
 * wrap_memo() and unwrap_memo(), which need no window.
 */
#include "platform/term/memo_editor.h"

#include <algorithm>

#include "platform/db/xbase.h"
#include "platform/term/console.h"
#include "platform/term/keys.h"

namespace tbk::term {

namespace {

// A soft line end only when LF follows; on its own this byte stays in the text as a character.
constexpr char kSoft = '\x8D';

// The text as hard lines (paragraphs), soft line ends dropped.
std::vector<std::string> paragraphs(std::string_view text) {
  while (!text.empty() && text.back() == '\x1A') text.remove_suffix(1);
  // Starts with one empty paragraph, so the result is never empty and back() is valid. A text
  // ending in CR LF gives an empty last paragraph, which makes text() write that line end again.
  std::vector<std::string> out(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool lf_next = i + 1 < text.size() && text[i + 1] == '\n';
    if (c == kSoft && lf_next) {
      // Nothing is put in place of the soft end: the blank before it is still in the text and
      // keeps the words apart.
      ++i;
    } else if (c == '\r') {
      if (lf_next) ++i;
      out.emplace_back();
    } else if (c == '\n') {
      out.emplace_back();
    } else {
      out.back() += c;
    }
  }
  return out;
}

// Where each wrapped line of a paragraph starts.
std::vector<int> line_starts(const std::string& p, int width) {
  // For "one two three" and width 7 the starts are 0, 4 and 8: the blank counts towards the width,
  // so "one two " with its 8 characters does not fit. An empty paragraph still has one line,
  // starting at 0.
  std::vector<int> starts{0};
  // With a width of 0 the loop below would never advance.
  if (width < 1) width = 1;
  int start = 0;
  const int len = static_cast<int>(p.size());
  while (len - start > width) {
    int k = width;
    while (k > 0 && p[static_cast<std::size_t>(start + k - 1)] != ' ') --k;
    // No blank within the width: the word is cut there, which also guarantees progress.
    if (k == 0) k = width;
    start += k;
    starts.push_back(start);
  }
  return starts;
}

// One display line, as a range in its paragraph. On a wrapped line, end equals the start of the
// next line and the trailing blank is inside the range.
struct Line {
  int para, start, end;  // [start, end) of paragraph para
  bool last;             // the paragraph's last line
};

class Editor {
 public:
  Editor(std::string_view text, const MemoOptions& o) : o_(o), paras_(paragraphs(text)) {
    if (o.start_at_end) {
      p_ = static_cast<int>(paras_.size()) - 1;
      off_ = static_cast<int>(paras_.back().size());
    }
  }

  std::optional<std::string> run() {
    attr_ = console().standard();
    for (;;) {
      layout();
      draw();
      const int k = inkey(0.0);
      // Ctrl+End has the same code as Ctrl+W, so it ends the editing too.
      if (k == key::CtrlW) return text();
      if (k == key::Esc) return std::nullopt;
      handle(k);
    }
  }

  // Wraps with the same line_starts() as the display. Line ends are written only between lines and
  // paragraphs, and the blank at a wrap is kept ahead of the soft end, so reading the result back
  // gives the same paragraphs.
  std::string text() const {
    std::string out;
    for (std::size_t i = 0; i < paras_.size(); ++i) {
      if (i) out += "\r\n";
      const std::string& p = paras_[i];
      std::vector<int> s = line_starts(p, o_.wrap_width);
      for (std::size_t j = 0; j < s.size(); ++j) {
        if (j) out += "\x8D\n";
        const int end = j + 1 < s.size() ? s[j + 1] : static_cast<int>(p.size());
        out += p.substr(static_cast<std::size_t>(s[j]), static_cast<std::size_t>(end - s[j]));
      }
    }
    return out;
  }

 private:
  int rows() const { return std::max(1, o_.bottom - o_.top + 1); }
  int cols() const { return std::max(1, o_.right - o_.left + 1); }
  std::string& para() { return paras_[static_cast<std::size_t>(p_)]; }
  int len() const { return static_cast<int>(paras_[static_cast<std::size_t>(p_)].size()); }

  // Must run after every change of text or cursor, before draw() or cur() is used.
  void layout() {
    lines_.clear();
    for (int i = 0; i < static_cast<int>(paras_.size()); ++i) {
      const std::string& p = paras_[static_cast<std::size_t>(i)];
      std::vector<int> s = line_starts(p, o_.wrap_width);
      for (std::size_t j = 0; j < s.size(); ++j) {
        const bool last = j + 1 == s.size();
        lines_.push_back({i, s[j], last ? static_cast<int>(p.size()) : s[j + 1], last});
      }
    }
    // The cursor's line: the last line of its paragraph starting at or before it.
    line_ = 0;
    for (int i = 0; i < static_cast<int>(lines_.size()); ++i)
      if (lines_[static_cast<std::size_t>(i)].para == p_ &&
          lines_[static_cast<std::size_t>(i)].start <= off_)
        line_ = i;
    // An offset at a wrap belongs to the later line: with starts 0 and 4, offset 4 is column 0 of
    // the second line.
    col_ = off_ - cur().start;
    if (line_ < top_) top_ = line_;
    if (line_ >= top_ + rows()) top_ = line_ - rows() + 1;
    if (col_ < hscroll_) hscroll_ = col_;
    if (col_ >= hscroll_ + cols()) hscroll_ = col_ - cols() + 1;
  }
  const Line& cur() const { return lines_[static_cast<std::size_t>(line_)]; }

  void draw() const {
    Screen& s = console().screen();
    for (int r = 0; r < rows(); ++r) {
      const int i = top_ + r;
      std::string t;
      if (i < static_cast<int>(lines_.size())) {
        const Line& l = lines_[static_cast<std::size_t>(i)];
        t = paras_[static_cast<std::size_t>(l.para)].substr(
            static_cast<std::size_t>(l.start), static_cast<std::size_t>(l.end - l.start));
        // substr() throws when its start is past the end, so a line shorter than the scroll offset
        // is handled apart. Padding to the window width then wipes what the row showed before.
        t = hscroll_ < static_cast<int>(t.size()) ? t.substr(static_cast<std::size_t>(hscroll_))
                                                  : std::string();
      }
      s.say(o_.top + r, o_.left, db::PADR(t, cols()), attr_);
    }
    set_cursor(o_.top + line_ - top_, o_.left + col_ - hscroll_);
  }

  // To column c of display line i (kept inside what that line holds).
  void to_line(int i, int c) {
    // Lets PgUp and PgDn ask for lines beyond the text; they land on the first or last line.
    i = std::clamp(i, 0, static_cast<int>(lines_.size()) - 1);
    const Line& l = lines_[static_cast<std::size_t>(i)];
    int room = l.end - l.start;
    if (!l.last && room > 0) --room;  // the end of a wrapped line is the next line's start
    p_ = l.para;
    off_ = l.start + std::clamp(c, 0, room);
  }

  void insert_char(char c) {
    // Overtyping stops at the paragraph's end: there the character is appended, and the next
    // paragraph is not touched.
    if (!insert_ && off_ < len())
      para()[static_cast<std::size_t>(off_)] = c;
    else
      para().insert(static_cast<std::size_t>(off_), 1, c);
    ++off_;
  }

  // The end of a paragraph counts as a blank, so word moves also stop at paragraph breaks.
  bool at_word_char() const {
    const std::string& p = paras_[static_cast<std::size_t>(p_)];
    return off_ < static_cast<int>(p.size()) && p[static_cast<std::size_t>(off_)] != ' ';
  }
  void step_right() {
    if (off_ < len())
      ++off_;
    else if (p_ + 1 < static_cast<int>(paras_.size())) {
      ++p_;
      off_ = 0;
    }
  }
  void step_left() {
    if (off_ > 0)
      --off_;
    else if (p_ > 0) {
      --p_;
      off_ = len();
    }
  }
  bool at_end() const { return p_ + 1 == static_cast<int>(paras_.size()) && off_ == len(); }
  bool at_start() const { return p_ == 0 && off_ == 0; }

  void handle(int k) {
    // Codes 32 to 255 are text, except 127, which is Ctrl+Backspace. Function keys and Alt codes
    // fall outside the range and are ignored below unless listed.
    if (k >= 32 && k <= 255 && k != 127) {
      insert_char(static_cast<char>(k));
      return;
    }
    switch (k) {
      case key::Enter: {
        std::string rest = para().substr(static_cast<std::size_t>(off_));
        para().erase(static_cast<std::size_t>(off_));
        paras_.insert(paras_.begin() + p_ + 1, rest);
        ++p_;
        off_ = 0;
        break;
      }
      case key::Backspace:
        if (off_ > 0) {
          para().erase(static_cast<std::size_t>(--off_), 1);
        } else if (p_ > 0) {
          // The cursor goes to the joint, so the old length is taken before the text is appended.
          // p_ changes last because para() depends on it.
          off_ = static_cast<int>(paras_[static_cast<std::size_t>(p_ - 1)].size());
          paras_[static_cast<std::size_t>(p_ - 1)] += para();
          paras_.erase(paras_.begin() + p_);
          --p_;
        }
        break;
      case key::Del:
        if (off_ < len()) {
          para().erase(static_cast<std::size_t>(off_), 1);
        } else if (p_ + 1 < static_cast<int>(paras_.size())) {
          para() += paras_[static_cast<std::size_t>(p_ + 1)];
          paras_.erase(paras_.begin() + p_ + 1);
        }
        break;
      case key::Left:
        step_left();
        break;
      case key::Right:
        step_right();
        break;
      case key::Up:
        if (line_ > 0) to_line(line_ - 1, col_);
        break;
      case key::Down:
        if (line_ + 1 < static_cast<int>(lines_.size())) to_line(line_ + 1, col_);
        break;
      case key::Home:
        off_ = cur().start;
        break;
      case key::End:
        // On a wrapped line to_line() stops one short: for "one " at offsets 0 to 4 the cursor
        // goes to 3, since 4 is already the next line.
        to_line(line_, cur().end - cur().start);
        break;
      case key::PgUp:
        to_line(line_ - rows(), col_);
        break;
      case key::PgDn:
        to_line(line_ + rows(), col_);
        break;
      case key::CtrlPgUp:
        p_ = 0;
        off_ = 0;
        break;
      case key::CtrlPgDn:
        p_ = static_cast<int>(paras_.size()) - 1;
        off_ = len();
        break;
      case key::CtrlRight:
        while (!at_end() && at_word_char()) step_right();
        while (!at_end() && !at_word_char()) step_right();
        break;
      // Steps back over blanks to a word, then on to its first character. In "one two" from offset
      // 6 it reaches 4, tries 3, finds a blank there and returns to 4.
      case key::CtrlLeft:
        step_left();
        while (!at_start() && !at_word_char()) step_left();
        while (!at_start()) {
          const int p = p_, o = off_;
          step_left();
          if (!at_word_char() || p_ != p) {
            p_ = p;
            off_ = o;
            break;
          }
        }
        break;
      case key::ctrl('Y'): {
        // Removes the display line only; the rest of a wrapped paragraph stays and is wrapped
        // again. The paragraph itself goes when nothing is left of it, unless it is the only one,
        // because paras_ must never be empty.
        const Line l = cur();
        para().erase(static_cast<std::size_t>(l.start), static_cast<std::size_t>(l.end - l.start));
        off_ = l.start;
        if (para().empty() && paras_.size() > 1 && l.start == 0) {
          paras_.erase(paras_.begin() + p_);
          if (p_ >= static_cast<int>(paras_.size())) p_ = static_cast<int>(paras_.size()) - 1;
          off_ = 0;
        }
        break;
      }
      case key::Ins:
        insert_ = !insert_;
        break;
      case key::Tab: {
        // From column 5 this is 3 blanks, to column 8; from column 4 it is 4. In overtype mode the
        // blanks replace characters.
        const int n = 4 - col_ % 4;
        for (int i = 0; i < n; ++i) insert_char(' ');
        break;
      }
      default:
        break;
    }
  }

  MemoOptions o_;
  // Never empty, and p_ is always a valid index into it.
  std::vector<std::string> paras_;
  int p_ = 0, off_ = 0;  // the cursor: paragraph and offset in it
  std::vector<Line> lines_;
  int line_ = 0, col_ = 0, top_ = 0, hscroll_ = 0;
  bool insert_ = true;
  Attr attr_ = kDefaultAttr;
};

}  // namespace

std::optional<std::string> edit_memo(std::string_view text, const MemoOptions& options) {
  const CursorShape shape = set_cursor_shape(CursorShape::Normal);
  Editor ed(text, options);
  std::optional<std::string> out;
  // The cursor shape is put back also when an exception leaves the editor.
  try {
    out = ed.run();
  } catch (...) {
    set_cursor_shape(shape);
    throw;
  }
  set_cursor_shape(shape);
  return out;
}

// Lines keep the blank they were wrapped after; an empty text gives one empty line.
std::vector<std::string> wrap_memo(std::string_view text, int width) {
  std::vector<std::string> out;
  for (const std::string& p : paragraphs(text)) {
    std::vector<int> s = line_starts(p, width);
    for (std::size_t j = 0; j < s.size(); ++j) {
      const int end = j + 1 < s.size() ? s[j + 1] : static_cast<int>(p.size());
      out.push_back(p.substr(static_cast<std::size_t>(s[j]), static_cast<std::size_t>(end - s[j])));
    }
  }
  return out;
}

std::string unwrap_memo(std::string_view text) {
  std::string out;
  std::vector<std::string> ps = paragraphs(text);
  for (std::size_t i = 0; i < ps.size(); ++i) {
    if (i) out += "\r\n";
    out += ps[i];
  }
  return out;
}

}  // namespace tbk::term
