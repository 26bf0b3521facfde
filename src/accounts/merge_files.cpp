/*
 * Writes merge records as a dBASE table or as CSV text. Both forms carry the same fields in the
 * same order, except that the CSV has a PDF column at the end.
 */
#include "accounts/merge_files.h"

#include <memory>

#include "platform/db/table.h"
#include "platform/term/cp437.h"
#include "store/layouts.h"

namespace tbk::accounts {

namespace {

// The CSV header. Its order must match the values fields_of returns, as the two are paired only by
// position.
constexpr std::array<std::string_view, 14> kFields = {
    "NAME",  "FIRST", "BALANCE", "CBALANCE", "EMAIL", "ADDR1",  "ADDR2",
    "ADDR3", "ADDR4", "ADDR5",   "PHONE",    "DATE",  "NUMBER", "STATEMENT"};

// The amount without its sign, 9 wide with 2 decimals: -12.50 becomes 12.50 after padding. The CSV
// trims the padding, the table keeps it.
std::string cbalance(db::Money balance) {
  return db::STR(balance < db::Money() ? -balance : balance, 9, 2);
}

std::vector<std::string> fields_of(const MergeRecord& r) {
  std::vector<std::string> v = {r.name, r.first, r.balance.str(), db::ALLTRIM(cbalance(r.balance)),
                                r.email};
  for (const std::string& a : r.addr) v.push_back(a);
  v.insert(v.end(),
           {r.phone, r.date.empty() ? std::string() : db::DTOC(r.date), r.number, r.statement});
  return v;
}

// The field as UTF-8 text. A control character in a table field is the character itself (a
// line break typed into an address), not the DOS screen glyph of its byte; 0x00 is a blank.
std::string utf8_text(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (const char c : bytes) {
    const auto b = static_cast<std::uint8_t>(c);
    if (b > 0 && b < 0x20)
      out += c;
    else
      term::append_utf8(out, term::cp437_to_unicode(b));
  }
  return out;
}

std::vector<std::string> csv_fields_of(const MergeRecord& r) {
  std::vector<std::string> v = fields_of(r);
  v.push_back(r.pdf);
  return v;
}

}  // namespace

void write_merge_table(const std::filesystem::path& path, const std::vector<MergeRecord>& records) {
  const std::unique_ptr<db::Table> t = db::Table::create(path, store::merge_layout());
  for (const MergeRecord& r : records) {
    // Each put below fills the record just appended.
    t->append_blank();
    t->put_str("NAME", r.name);
    t->put_str("FIRST", r.first);
    t->put_money("BALANCE", r.balance);
    t->put_str("CBALANCE", cbalance(r.balance));
    t->put_str("EMAIL", r.email);
    for (std::size_t i = 0; i < r.addr.size(); ++i)
      t->put_str("ADDR" + std::to_string(i + 1), r.addr[i]);
    t->put_str("PHONE", r.phone);
    t->put_date("DATE", r.date);
    t->put_str("NUMBER", r.number);
    t->put_str("STATEMENT", r.statement);
  }
  t->commit();
  t->close();
}

// Quotes only a text holding a comma, quote or line break, and doubles the quotes inside: 5" pipe
// becomes "5"" pipe".
std::string csv_field(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + '"';
}

std::string merge_csv(const std::vector<MergeRecord>& records) {
  std::string out;
  auto row = [&](const std::vector<std::string>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (i) out += ',';
      // Trimming works on the stored bytes, then comes the conversion to UTF-8, and quoting is
      // last so that it sees the final text.
      out += csv_field(utf8_text(db::TRIM(fields[i])));
    }
    out += "\r\n";
  };
  std::vector<std::string> header(kFields.begin(), kFields.end());
  // Pairs with the pdf value that csv_fields_of adds last; a new column in one needs its partner
  // in the other.
  header.emplace_back("PDF");
  row(header);
  for (const MergeRecord& r : records) row(csv_fields_of(r));
  return out;
}

}  // namespace tbk::accounts
