// dbftool: look at and make dBASE tables from the command line.
//   dbftool layout FILE                       fields, one "NAME,C,15,0" a line
//   dbftool dump FILE                         CSV in UTF-8: DELETED then every field
//   dbftool create FILE --layout "NAME,C,15,0;DEBIT,N,8,2" < rows.csv
// create reads CSV in UTF-8 on standard input, one record a row. A first row naming the fields
// is a header: its columns are matched by name, and a DELETED column ("*" = deleted) is
// honoured; without one, the columns are the layout's fields in order.
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/db/table.h"
#include "platform/db/utils.h"

namespace {

using namespace tbk::db;

// Unicode code points for the bytes from 0x80 up, in byte order. to_utf8 indexes it and to_cp437
// searches it, so moving an entry changes both directions. Byte 0x82, for example, is entry 2,
// U+00E9.
constexpr char32_t kCp437High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

std::string to_utf8(std::string_view cp437) {
  std::string out;
  for (char ch : cp437) {
    // A plain char may be signed, and a high byte would then give a negative table index.
    const auto b = static_cast<unsigned char>(ch);
    char32_t c = b < 0x80 ? b : kCp437High[b - 0x80];
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      // U+00E9 becomes C3 A9: the top bits, 3, go into the lead byte and the low six, 0x29, into
      // the second.
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      // Three bytes are enough for the rest, as no table entry goes above U+FFFF. U+2500 becomes
      // E2 94 80.
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// UTF-8 to CP437; false when a character has no CP437 byte.
bool to_cp437(std::string_view utf8, std::string& out) {
  // The lead byte gives the sequence length, the code point is put together from the following
  // bytes, and the table is searched for it. When the result is false, out may hold the part
  // converted so far.
  out.clear();
  for (std::size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    char32_t c;
    int n;
    if (b < 0x80) {
      c = b;
      n = 1;
    } else if ((b & 0xE0) == 0xC0) {
      c = b & 0x1F;
      n = 2;
    } else if ((b & 0xF0) == 0xE0) {
      c = b & 0x0F;
      n = 3;
    } else if ((b & 0xF8) == 0xF0) {
      c = b & 0x07;
      n = 4;
    } else
      return false;
    // Text that ends in the middle of a character is refused before the loop below can read past
    // its end.
    if (i + static_cast<std::size_t>(n) > utf8.size()) return false;
    for (int k = 1; k < n; ++k)
      c = (c << 6) | (static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]) & 0x3F);
    i += static_cast<std::size_t>(n);
    if (c < 0x80) {
      out += static_cast<char>(c);
      continue;
    }
    int found = -1;
    for (int k = 0; k < 128; ++k)
      if (kCp437High[k] == c) found = k;
    if (found < 0) return false;
    out += static_cast<char>(0x80 + found);
  }
  return true;
}

std::string csv_field(const std::string& s) {
  // Blanks at either end are also a reason to quote, so they stay visible as part of the value.
  // Inner quotes are doubled, so a"b is written as "a""b".
  if (s.find_first_of(",\"\r\n") == std::string::npos &&
      (s.empty() || (s.front() != ' ' && s.back() != ' ')))
    return s;
  std::string q = "\"";
  for (char c : s) {
    if (c == '"') q += '"';
    q += c;
  }
  return q + '"';
}

// One CSV record from the stream (quoted fields may hold commas and line breaks).
bool read_csv_row(std::istream& in, std::vector<std::string>& row) {
  row.clear();
  std::string field;
  // any tells the end of the stream from an empty line: the first returns false, the second gives
  // a row with one empty field.
  bool quoted = false, any = false;
  int c;
  while ((c = in.get()) != EOF) {
    any = true;
    if (quoted) {
      if (c == '"') {
        // Inside quotes a doubled quote stands for one quote character, and a single one closes
        // the quoted part.
        if (in.peek() == '"') {
          field += '"';
          in.get();
        } else
          quoted = false;
      } else {
        field += static_cast<char>(c);
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      row.push_back(field);
      field.clear();
    } else if (c == '\n') {
      // Only a line feed outside quotes ends the record. Carriage returns outside quotes are
      // dropped, so CRLF input reads the same as LF.
      break;
    } else if (c != '\r') {
      field += static_cast<char>(c);
    }
  }
  if (!any) return false;
  // The last field has no comma after it, so it is added here, also when the input ends without a
  // line break.
  row.push_back(field);
  return true;
}

// Gives the text of a field for the dump, in forms that store reads back: dates as YYYYMMDD,
// logicals as T or F, and an empty string for a date or logical that is not set.
std::string shown(const Rec& r, int f) {
  const FieldSpec& fs = r.table().field(f);
  std::string_view raw = r.raw(f);
  switch (fs.type) {
    case 'N':
      return ALLTRIM(raw);
    case 'D':
      return r.get_date(f).empty() ? "" : DTOS(r.get_date(f));
    case 'L':
      return raw[0] == ' ' || raw[0] == '?' ? "" : (r.get_bool(f) ? "T" : "F");
    default:
      // Only trailing blanks are dropped, since leading ones can belong to the text.
      return to_utf8(TRIM(raw));
  }
}

int cmd_layout(const std::string& file) {
  for (const FieldSpec& f : read_layout(file))
    std::printf("%s,%c,%d,%d\n", f.name.c_str(), f.type, f.len, f.dec);
  return 0;
}

int cmd_dump(const std::string& file) {
  auto t = Table::open(file, Table::Mode::ReadOnly);
  std::string line = "DELETED";
  for (const FieldSpec& f : t->layout()) {
    line += ',';
    line += f.name;
  }
  std::cout << line << "\n";
  // Records are numbered from 1. Deleted ones are listed too, marked in the first column, which
  // cmd_create understands when it reads the dump back.
  for (std::uint32_t r = 1; r <= t->reccount(); ++r) {
    Rec rec = t->rec_at(r);
    line.clear();
    if (rec.deleted()) line += '*';
    for (int f = 0; f < t->field_count(); ++f) {
      line += ',';
      line += csv_field(shown(rec, f));
    }
    std::cout << line << "\n";
  }
  return 0;
}

// Converts one CSV value to the field's type and writes it to the current record. An empty number,
// date or logical is accepted and nothing is written, so the field stays as append_blank left it.
// The caller must pass an empty why, because the money path takes its result from whether why is
// still empty.
bool store(Table& t, int f, const std::string& value, std::string& why) {
  const FieldSpec& fs = t.field(f);
  const std::string v = ALLTRIM(value);
  switch (fs.type) {
    case 'C': {
      std::string bytes;
      // Text uses the value as given, not the trimmed copy, so leading blanks are kept.
      if (!to_cp437(value, bytes)) {
        why = "has a character with no CP437 byte";
        return false;
      }
      t.put_str(f, bytes);
      return true;
    }
    case 'N': {
      if (v.empty()) return true;
      char* end = nullptr;
      const double d = std::strtod(v.c_str(), &end);
      // strtod stops at the first character it cannot use, so anything left over, as in 12x, means
      // the value is not a number.
      if (*end != '\0') {
        why = "is not a number";
        return false;
      }
      // With up to two decimals the text is tried as Money first; if it does not parse as that,
      // the double read above is stored.
      if (fs.dec <= 2) {
        auto m = Money::parse(v);
        if (m) {
          if (!t.put_money(f, *m)) why = "does not fit";
          return why.empty();
        }
      }
      if (!t.put_num(f, d)) {
        why = "does not fit";
        return false;
      }
      return true;
    }
    case 'D': {
      if (v.empty()) return true;
      std::string s = v;
      // 2023-08-15 is cut down to 20230815, the form given to STOD.
      if (s.size() == 10 && s[4] == '-' && s[7] == '-')
        s = s.substr(0, 4) + s.substr(5, 2) + s.substr(8, 2);
      Date d = STOD(s);
      if (d.empty()) {
        why = "is not a date (YYYYMMDD or YYYY-MM-DD)";
        return false;
      }
      t.put_date(f, d);
      return true;
    }
    case 'L': {
      if (v.empty()) return true;
      const std::string u = UPPER(v);
      if (u == "T" || u == "Y" || u == "TRUE" || u == "1")
        t.put_bool(f, true);
      else if (u == "F" || u == "N" || u == "FALSE" || u == "0")
        t.put_bool(f, false);
      else {
        why = "is not T or F";
        return false;
      }
      return true;
    }
  }
  return false;
}

// Builds the table from standard input. Exit code 2 means an unreadable layout, found before the
// file is created; 1 means a row could not be stored, and reading stops at that row.
int cmd_create(const std::string& file, const std::string& layout_text) {
  auto layout = parse_layout(layout_text);
  if (!layout) {
    std::fprintf(stderr, "dbftool: cannot read the layout \"%s\"\n", layout_text.c_str());
    return 2;
  }
  auto t = Table::create(file, *layout);
  std::vector<int> columns;  // field of each column; -1 = skip, -2 = deleted flag
  std::vector<std::string> row;
  // Counts CSV records, blank ones included. A quoted field with line breaks still counts once, so
  // the number can be lower than the line in a text editor.
  int line = 0;
  bool first = true;
  Table::Batch batch(*t);
  while (read_csv_row(std::cin, row)) {
    ++line;
    // This comes before the header test, so blank lines ahead of the header do no harm.
    if (row.size() == 1 && ALLTRIM(row[0]).empty()) continue;
    if (first) {
      first = false;
      bool header = true;
      std::vector<int> cols;
      for (const std::string& name : row) {
        const std::string n = UPPER(ALLTRIM(name));
        const int f = n == "DELETED" ? -2 : t->field_index(n);
        // One unknown name is enough to make the first row data. Case and outer blanks do not
        // matter, so " name " matches NAME.
        if (f == -1) header = false;
        cols.push_back(f);
      }
      if (header) {
        columns = cols;
        continue;
      }
      // Without a header the columns follow the layout, and this first row goes on to be stored as
      // a record.
      for (int i = 0; i < t->field_count(); ++i) columns.push_back(i);
    }
    t->append_blank();
    for (std::size_t c = 0; c < row.size(); ++c) {
      // A short row is accepted and its remaining fields stay blank; only extra columns are an
      // error.
      if (c >= columns.size()) {
        std::fprintf(stderr, "dbftool: line %d has more columns than fields\n", line);
        return 1;
      }
      if (columns[c] == -2) {
        if (ALLTRIM(row[c]) == "*") t->delete_rec();
        continue;
      }
      std::string why;
      if (!store(*t, columns[c], row[c], why)) {
        std::fprintf(stderr, "dbftool: line %d, field %s: \"%s\" %s\n", line,
                     t->field(columns[c]).name.c_str(), row[c].c_str(), why.c_str());
        return 1;
      }
    }
  }
  // The batch is finished while the table is still open, so this must stay ahead of close.
  batch.finish();
  t->close();
  return 0;
}

int usage() {
  std::fprintf(stderr,
               "usage: dbftool layout FILE\n"
               "       dbftool dump FILE\n"
               "       dbftool create FILE --layout \"NAME,C,15,0;DEBIT,N,8,2;...\" < rows.csv\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  try {
    // The argument count must match exactly, and --layout has to come after the file name;
    // anything else prints the usage and returns 2.
    if (args.size() == 2 && args[0] == "layout") return cmd_layout(args[1]);
    if (args.size() == 2 && args[0] == "dump") return cmd_dump(args[1]);
    if (args.size() == 4 && args[0] == "create" && args[2] == "--layout")
      return cmd_create(args[1], args[3]);
    return usage();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "dbftool: %s\n", e.what());
    return 1;
  }
}
