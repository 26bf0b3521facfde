/*
 * Copies vectors of launch point records into DBF tables and builds them again from those files. A
 * writer appends one row per element in vector order, sets the columns by name and ends with
 * done(); its reader passes read_all a lambda that turns the current record into one struct. The
 * column names and the kind of setter or getter tie each pair together, so a change to one side
 * needs the same change on the other and in the layout. An empty vector gives a table without
 * records, which reads back as an empty vector. The file date is shared state of the table engine,
 * to be set before the tables are written.
 */
#include "tables.h"

#include <fmt/format.h>

#include <algorithm>

#include "civil_date.h"
#include "layouts.h"
#include "table_io.h"

namespace tbk::launchpoint {

using io::read_all;
using io::Reader;
using io::Writer;

void set_file_date(long day) {
  const db::Date d = io::to_db(day);
  // The lambda holds its own copy of the converted date, so it stays valid after this function
  // returns and keeps answering with the same day until the setting is replaced.
  db::settings().today = [d] { return d; };
}

void write_flights(const fs::path& file, const std::vector<Flight>& v) {
  Writer w(file, c_log_layout());
  for (const Flight& f : v) {
    w.row();
    w.date("DATE", f.date);
    w.str("GLIDER", f.glider);
    w.str("P1", f.p1);
    w.str("P2", f.p2);
    w.str("CLASS", f.cls);
    w.str("UP", f.up);
    w.str("DN", f.dn);
    w.str("LAUNCH", f.launch);
    w.str("TUG", f.tug);
    w.money("L_F", f.lf);
    w.money("S_F", f.sf);
    w.money("TAX", f.tax);
    w.str("DETAILS", f.details);
    // A one-character column: Reader::chr gives a space for an empty value, so code testing the
    // loaded mark should expect ' ' for blank.
    w.chr("PAID", f.paid);
    w.flag("DONE", f.done);
    w.str("WHO_PAYS", f.who_pays);
    w.str("KEEPER", f.keeper);
    w.num("KMS", f.kms);
    w.str("ACV", f.acv);
  }
  w.done();
}

std::vector<Flight> read_flights(const fs::path& file) {
  return read_all<Flight>(file, [](Reader& r) {
    Flight f;
    f.date = r.date("DATE");
    f.glider = r.str("GLIDER");
    f.p1 = r.str("P1");
    f.p2 = r.str("P2");
    f.cls = r.str("CLASS");
    f.up = r.str("UP");
    f.dn = r.str("DN");
    f.launch = r.str("LAUNCH");
    f.tug = r.str("TUG");
    f.lf = r.money("L_F");
    f.sf = r.money("S_F");
    f.tax = r.money("TAX");
    f.details = r.str("DETAILS");
    f.paid = r.chr("PAID");
    f.done = r.flag("DONE");
    f.who_pays = r.str("WHO_PAYS");
    f.keeper = r.str("KEEPER");
    f.kms = static_cast<int>(r.num("KMS"));
    f.acv = r.str("ACV");
    return f;
  });
}

void write_members(const fs::path& file, const std::vector<Member>& v) {
  Writer w(file, pilots_layout());
  for (const Member& m : v) {
    w.row();
    w.str("NAME", m.name);
    w.num("PIL_STAT", m.pil_stat);
    w.chr("MEMB_CODE", m.memb_code);
    w.str("OWNS", m.owns);
    // Any of this table's dates may be kNoDate; it is stored as an empty date and comes back as
    // kNoDate.
    w.date("EXPIRES", m.expires);
    w.flag("CUR_MEMB", m.cur_memb);
    w.str("NUMBER", m.number);
    w.date("DOB", m.dob);
    // The order of these names fixes which column each addr element goes to, and read_members
    // repeats the same list; reordering one alone would shuffle the address lines.
    static const char* addr[5] = {"ADDR1", "ADDR2", "ADDR3", "ADDR4", "ADDR5"};
    for (int i = 0; i < 5; ++i) w.str(addr[i], m.addr[i]);
    w.str("PHONE", m.phone);
    w.str("EMAIL", m.email);
    w.date("LAST_P1", m.last_p1);
    w.date("LAST_P2", m.last_p2);
    w.num("KEEPER", m.keeper);
    w.flag("ZERO_ACC", m.zero_acc);
    w.flag("NON_MEMB", m.non_memb);
  }
  w.done();
}

std::vector<Member> read_members(const fs::path& file) {
  return read_all<Member>(file, [](Reader& r) {
    Member m;
    m.name = r.str("NAME");
    m.pil_stat = static_cast<int>(r.num("PIL_STAT"));
    m.memb_code = r.chr("MEMB_CODE");
    m.owns = r.str("OWNS");
    m.expires = r.date("EXPIRES");
    m.cur_memb = r.flag("CUR_MEMB");
    m.number = r.str("NUMBER");
    m.dob = r.date("DOB");
    static const char* addr[5] = {"ADDR1", "ADDR2", "ADDR3", "ADDR4", "ADDR5"};
    for (int i = 0; i < 5; ++i) m.addr[i] = r.str(addr[i]);
    m.phone = r.str("PHONE");
    m.email = r.str("EMAIL");
    m.last_p1 = r.date("LAST_P1");
    m.last_p2 = r.date("LAST_P2");
    m.keeper = static_cast<int>(r.num("KEEPER"));
    m.zero_acc = r.flag("ZERO_ACC");
    m.non_memb = r.flag("NON_MEMB");
    return m;
  });
}

void write_ledger(const fs::path& file, const std::vector<Entry>& v) {
  Writer w(file, acc_layout());
  for (const Entry& e : v) {
    w.row();
    w.date("DATE", e.date);
    w.str("NAME", e.name);
    w.money("DEBIT", e.debit);
    w.money("D_TAX", e.d_tax);
    w.money("CREDIT", e.credit);
    w.money("C_TAX", e.c_tax);
    w.str("DETAILS", e.details);
    w.chr("HOW_PAID", e.how_paid);
    w.chr("CODE", e.code);
    w.chr("ENTRY_ID", e.entry_id);
    w.num("SECONDS", e.seconds);
    // A deleted entry is still written in full and then marked, so it keeps its place among the
    // records in the file. The mark applies to the current row, so this must come before the next
    // row().
    if (e.deleted) w.strike_out();
  }
  w.done();
}

// Struck-out entries do not come back, because read_all skips them, and the deleted member is not
// set here. Three entries with the second deleted load as two, the third now at index 1; indexes
// into the written vector do not carry over to the loaded one.
std::vector<Entry> read_ledger(const fs::path& file) {
  return read_all<Entry>(file, [](Reader& r) {
    Entry e;
    e.date = r.date("DATE");
    e.name = r.str("NAME");
    e.debit = r.money("DEBIT");
    e.d_tax = r.money("D_TAX");
    e.credit = r.money("CREDIT");
    e.c_tax = r.money("C_TAX");
    e.details = r.str("DETAILS");
    e.how_paid = r.chr("HOW_PAID");
    e.code = r.chr("CODE");
    e.entry_id = r.chr("ENTRY_ID");
    e.seconds = r.num("SECONDS");
    return e;
  });
}

void write_receipts(const fs::path& file, const std::vector<Receipt>& v) {
  Writer w(file, q_lst_layout());
  for (const Receipt& x : v) {
    w.row();
    w.date("DATE", x.date);
    w.str("NAME", x.name);
    w.money("AMOUNT", x.amount);
    w.num("CHK_NUM", x.chk_num);
    w.chr("CODE", x.code);
    w.str("AUDIT", x.audit);
  }
  w.done();
}

std::vector<Receipt> read_receipts(const fs::path& file) {
  return read_all<Receipt>(file, [](Reader& r) {
    Receipt x;
    x.date = r.date("DATE");
    x.name = r.str("NAME");
    x.amount = r.money("AMOUNT");
    x.chk_num = r.num("CHK_NUM");
    x.code = r.chr("CODE");
    x.audit = r.str("AUDIT");
    return x;
  });
}

void write_duties(const fs::path& file, const std::vector<Duty>& v) {
  Writer w(file, keeper_layout());
  for (const Duty& x : v) {
    w.row();
    w.str("NAME", x.name);
    w.str("LOGIN", x.login);
    w.str("LOGOFF", x.logoff);
    w.date("DATE", x.date);
  }
  w.done();
}

std::vector<Duty> read_duties(const fs::path& file) {
  return read_all<Duty>(file, [](Reader& r) {
    // The values are matched to Duty's members by position, not by name, so their order here must
    // follow the order in which the struct declares them.
    return Duty{r.str("NAME"), r.str("LOGIN"), r.str("LOGOFF"), r.date("DATE")};
  });
}

void write_sales(const fs::path& file, const std::vector<Sale>& v) {
  Writer w(file, sales_layout());
  for (const Sale& x : v) {
    w.row();
    w.date("DATE", x.date);
    w.str("NAME", x.name);
    w.str("ITEM", x.item);
    w.str("A_CRAFT", x.a_craft);
    // The quantity is held in hundredths and borrows the money calls for its two decimals: 2.5
    // units are qty100 = 250, written as 2.50 and read back as 250.
    w.money("QUANTITY", x.qty100);
    w.money("AMOUNT", x.amount);
    w.chr("HOW_PAID", x.how_paid);
    w.money("TAX", x.tax);
    w.str("INVOICE", x.invoice);
  }
  w.done();
}

std::vector<Sale> read_sales(const fs::path& file) {
  return read_all<Sale>(file, [](Reader& r) {
    Sale x;
    x.date = r.date("DATE");
    x.name = r.str("NAME");
    x.item = r.str("ITEM");
    x.a_craft = r.str("A_CRAFT");
    x.qty100 = static_cast<int>(r.money("QUANTITY"));
    x.amount = r.money("AMOUNT");
    x.how_paid = r.chr("HOW_PAID");
    x.tax = r.money("TAX");
    x.invoice = r.str("INVOICE");
    return x;
  });
}

void write_tacho(const fs::path& file, const std::vector<TachoReading>& v) {
  Writer w(file, tacho_layout());
  for (const TachoReading& x : v) {
    w.row();
    w.date("DATE", x.date);
    w.str("GLIDER", x.glider);
    w.str("P1", x.p1);
    w.str("P2", x.p2);
    w.str("UP", x.up);
    w.str("DN", x.dn);
    // Engine readings are hundredths too, not sums of money: a reading of 1234.56 is held as
    // 123456 and goes through the pence conversion unchanged in both directions.
    w.money("START", x.start100);
    w.money("END", x.end100);
    w.str("TIME", x.time);
  }
  w.done();
}

std::vector<TachoReading> read_tacho(const fs::path& file) {
  return read_all<TachoReading>(file, [](Reader& r) {
    TachoReading x;
    x.date = r.date("DATE");
    x.glider = r.str("GLIDER");
    x.p1 = r.str("P1");
    x.p2 = r.str("P2");
    x.up = r.str("UP");
    x.dn = r.str("DN");
    x.start100 = r.money("START");
    x.end100 = r.money("END");
    x.time = r.str("TIME");
    return x;
  });
}

}  // namespace tbk::launchpoint
