#include "tables.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

#include "civil_date.h"
#include "layouts.h"
#include "platform/db/table.h"
#include "platform/db/xbase.h"

namespace tbk::launchpoint {

namespace {

using db::Money;
using db::Table;

db::Date to_db(long day) {
  if (day == kNoDate) return db::Date();
  const auto c = civil_from_days(day);
  return db::Date::from_ymd(c.y, c.m, c.d);
}

long from_db(db::Date d) {
  if (d.empty()) return kNoDate;
  return days_from_civil({d.year(), d.month(), d.day()});
}

// Field positions looked up once per table.
class Writer {
 public:
  Writer(const fs::path& file, const db::Layout& layout)
      : t_(Table::create(file, layout)), batch_(*t_) {}
  void row() { t_->append_blank(); }
  void str(const char* f, const std::string& v) { t_->put_str(idx(f), v); }
  void chr(const char* f, char v) { t_->put_str(idx(f), std::string(1, v)); }
  void money(const char* f, Pence v) { t_->put_money(idx(f), Money::from_pence(v)); }
  void num(const char* f, long v) { t_->put_int(idx(f), v); }
  void date(const char* f, long v) { t_->put_date(idx(f), to_db(v)); }
  void flag(const char* f, bool v) { t_->put_bool(idx(f), v); }
  void done() {
    batch_.finish();
    t_->close();
  }

 private:
  int idx(const char* f) {
    auto it = cache_.find(f);
    if (it != cache_.end()) return it->second;
    const int i = t_->field_index(f);
    cache_.emplace(f, i);
    return i;
  }
  std::unique_ptr<Table> t_;
  Table::Batch batch_;
  std::map<const char*, int> cache_;
};

class Reader {
 public:
  explicit Reader(const fs::path& file) : t_(Table::open(file, Table::Mode::ReadOnly)) {}
  std::uint32_t count() const { return t_->reccount(); }
  // Moves to record n (1-based); false for a record marked deleted.
  bool at(std::uint32_t n) {
    r_ = n;
    return !t_->rec_at(n).deleted();
  }
  bool has(const char* f) { return idx(f) >= 0; }
  std::string str(const char* f) { return has(f) ? t_->rec_at(r_).get_str(idx(f)) : std::string(); }
  char chr(const char* f) {
    const std::string s = str(f);
    return s.empty() ? ' ' : s[0];
  }
  Pence money(const char* f) { return has(f) ? t_->rec_at(r_).get_money(idx(f)).pence() : 0; }
  long num(const char* f) { return has(f) ? static_cast<long>(t_->rec_at(r_).get_int(idx(f))) : 0; }
  long date(const char* f) { return has(f) ? from_db(t_->rec_at(r_).get_date(idx(f))) : kNoDate; }
  bool flag(const char* f) { return has(f) && t_->rec_at(r_).get_bool(idx(f)); }

 private:
  int idx(const char* f) {
    auto it = cache_.find(f);
    if (it != cache_.end()) return it->second;
    const int i = t_->field_index(f);
    cache_.emplace(f, i);
    return i;
  }
  std::unique_ptr<Table> t_;
  std::uint32_t r_ = 1;
  std::map<const char*, int> cache_;
};

template <class T, class Fn>
std::vector<T> read_all(const fs::path& file, Fn fn) {
  std::vector<T> out;
  Reader r(file);
  out.reserve(r.count());
  for (std::uint32_t n = 1; n <= r.count(); ++n)
    if (r.at(n)) out.push_back(fn(r));
  return out;
}

}  // namespace

void set_file_date(long day) {
  const db::Date d = to_db(day);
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
    w.date("EXPIRES", m.expires);
    w.flag("CUR_MEMB", m.cur_memb);
    w.str("NUMBER", m.number);
    w.date("DOB", m.dob);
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
  }
  w.done();
}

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

static const char* kMonths[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                  "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
static const char* kFee[20] = {"F1",  "F2",  "F3",  "F4",  "F5",  "F6",  "F7",
                               "F8",  "F9",  "F10", "F11", "F12", "F13", "F14",
                               "F15", "F16", "F17", "F18", "F19", "F20"};
static const char* kFreem[20] = {"FREEM_01", "FREEM_02", "FREEM_03", "FREEM_04", "FREEM_05",
                                 "FREEM_06", "FREEM_07", "FREEM_08", "FREEM_09", "FREEM_10",
                                 "FREEM_11", "FREEM_12", "FREEM_13", "FREEM_14", "FREEM_15",
                                 "FREEM_16", "FREEM_17", "FREEM_18", "FREEM_19", "FREEM_20"};
static const char* kGlider[12] = {"PERIOD1",  "RATE1",  "PERIOD2",  "RATE2",  "PERIOD3",  "RATE3",
                                  "DPERIOD1", "DRATE1", "DPERIOD2", "DRATE2", "DPERIOD3", "DRATE3"};

void write_tariff(const fs::path& folder, const Tariff& t) {
  {
    Writer w(folder / "L_FEE.DBF", l_fee_layout());
    for (const MemberClass& c : t.classes) {
      w.row();
      w.str("M_TYPE", c.kind == 2 ? "Temp" : "Club");
      w.num("N_TYPE", c.kind);
      w.chr("CODE", c.code);
      w.str("MEMBER", c.name);
      w.str("RATETWO", c.ratetwo);
      w.money("J_FEE", c.join_fee);
      w.money("YEAR1", c.year1);
      w.money("M_FEE", c.annual);
      w.str("M_PRD", c.period);
      w.num("PRD_MULT", c.prd_mult);
      w.num("REN_MONTH", c.ren_month);
      w.flag("SOAR", c.soar);
      w.flag("LTAX", c.vat);
      for (int i = 0; i < 20; ++i) w.money(kFee[i], c.launch_fee[i]);
      for (int m = 0; m < 12; ++m) w.money(kMonths[m], c.month_fee[m]);
      w.flag("LIST", c.list);
      w.num("STATUS", c.status);
      w.flag("PARTY", c.party);
      w.flag("LTYPE", c.ltype);
      w.flag("PARENTPAY", c.parentpay);
      w.flag("FORCEPROXY", c.forceproxy);
      w.flag("OFFPEAK", c.offpeak);
      w.num("OPL", c.op_launch);
      w.num("OPS", c.op_soar);
      w.num("DISCNT", c.discount);
      w.flag("NONFLYING", c.nonflying);
      w.str("RATENAME", c.ratename);
      w.flag("MODEL", c.model);
      w.flag("CONTACT", c.contact);
    }
    w.done();
  }
  {
    Writer w(folder / "LAUNCH.DBF", launch_layout());
    for (int k = 0; k < 20; ++k) {
      const LaunchType& l = t.launches[k];
      w.row();
      w.str("TYPE", l.type);
      w.str("F_CODE", kFee[k]);
      w.flag("ATOW", l.aerotow);
      w.num("FREE_MINS", 0);
      for (int i = 0; i < 20; ++i) w.num(kFreem[i], l.free_mins[i]);
    }
    w.done();
  }
  {
    Writer w(folder / "EXCEP.DBF", excep_layout());
    for (const FeeException& e : t.exceptions) {
      w.row();
      w.str("DETAILS", e.details);
      w.money("L_F", e.launch_pct100);
      w.money("S_F", e.soar_pct100);
      w.flag("L1", e.l1);
      w.flag("L2", e.l2);
      w.flag("L3", e.l3);
      w.flag("L4", e.l4);
    }
    w.done();
  }
  {
    Writer w(folder / "GLIDERS.DBF", gliders_layout());
    for (const Aircraft& a : t.aircraft) {
      w.row();
      w.str("G_TYPE", a.type);
      w.str("G_NUM", a.reg);
      w.chr("DESC", a.desc);
      for (int i = 0; i < 3; ++i) {
        w.num(kGlider[2 * i], a.period[i]);
        w.num(kGlider[2 * i + 1], a.rate[i]);
        w.num(kGlider[6 + 2 * i], a.dperiod[i]);
        w.num(kGlider[6 + 2 * i + 1], a.drate[i]);
      }
      w.flag("DUAL_RATE", a.dual_rate);
      w.flag("FLYING", true);
      w.num("PIL_STAT", a.pil_stat);
      w.money("SLMGTACHO", a.tacho_rate);
      w.flag("L_LFEE", a.fixed_slmg_fee);
      w.date("DATE", a.added);
      w.flag("HOB_SE", a.hob_se);
    }
    w.done();
  }
  {
    Writer w(folder / "ITEMS.DBF", items_layout());
    for (const Item& it : t.items) {
      w.row();
      w.str("ITEM", it.name);
      w.money("UNIT_COST", it.unit_cost);
      w.flag("ASK_REGN", it.ask_regn);
      w.flag("VATABLE", it.vatable);
      w.flag("SPARE_L1", false);
    }
    w.done();
  }
  {
    const Params& p = t.params;
    Writer w(folder / "PARMS.DBF", parms_layout());
    w.row();
    w.str("NAME", p.club);
    w.str("DRV_LET", "A");
    w.str("DATE_FORM", "B");
    w.flag("SOUND", true);
    w.num("EPOCH", 1970);
    w.flag("L_SPARE1", true);
    w.num("M_SENS", 60);
    w.money("FINE", p.fine);
    w.money("SURCHGE", p.surcharge);
    w.money("CHQ_MIN", p.chq_min);
    w.money("TAX", p.vat_rate100);
    w.flag("PAY_EXACT", p.pay_exact);
    w.flag("NO_PAY", p.no_pay);
    w.num("ARC_DAYS", 180);
    w.num("VISARCS", 12);
    w.num("SOAR_BASE", p.soar_base);
    w.flag("LVAT", p.lvat);
    w.str("AUTOSET", "N");
    w.num("PRIV_LNCH", p.priv_lnch);
    w.flag("PRIV_W_ONL", p.priv_winch_only);
    w.done();
  }
}

Params read_params(const fs::path& file) {
  Params p;
  Reader r(file);
  if (r.count() == 0) return p;
  r.at(1);
  p.club = r.str("NAME");
  p.vat_rate100 = static_cast<int>(r.money("TAX"));
  p.soar_base = std::max(1, static_cast<int>(r.num("SOAR_BASE")));
  p.priv_lnch = static_cast<int>(r.num("PRIV_LNCH"));
  p.priv_winch_only = r.flag("PRIV_W_ONL");
  p.lvat = r.flag("LVAT");
  p.fine = r.money("FINE");
  p.surcharge = r.money("SURCHGE");
  p.chq_min = r.money("CHQ_MIN");
  p.pay_exact = r.flag("PAY_EXACT");
  p.no_pay = r.flag("NO_PAY");
  return p;
}

Tariff read_tariff(const fs::path& folder) {
  Tariff t;
  for (int i = 0; i < 20; ++i) t.classes[i].code = static_cast<char>('A' + i);
  {
    Reader r(folder / "L_FEE.DBF");
    for (std::uint32_t n = 1; n <= r.count() && n <= 20; ++n) {
      r.at(n);
      MemberClass& c = t.classes[n - 1];
      c.code = r.chr("CODE");
      c.name = r.str("MEMBER");
      c.kind = static_cast<int>(r.num("N_TYPE"));
      c.ratetwo = r.str("RATETWO");
      c.join_fee = r.money("J_FEE");
      c.year1 = r.money("YEAR1");
      c.annual = r.money("M_FEE");
      c.period = r.str("M_PRD");
      c.prd_mult = static_cast<int>(r.num("PRD_MULT"));
      c.ren_month = static_cast<int>(r.num("REN_MONTH"));
      c.soar = r.flag("SOAR");
      c.vat = r.flag("LTAX");
      for (int i = 0; i < 20; ++i) c.launch_fee[i] = r.money(kFee[i]);
      for (int m = 0; m < 12; ++m) c.month_fee[m] = r.money(kMonths[m]);
      c.list = r.flag("LIST");
      c.status = static_cast<int>(r.num("STATUS"));
      c.party = r.flag("PARTY");
      c.ltype = r.flag("LTYPE");
      c.parentpay = r.flag("PARENTPAY");
      c.forceproxy = r.flag("FORCEPROXY");
      c.offpeak = r.flag("OFFPEAK");
      c.op_launch = static_cast<int>(r.num("OPL"));
      c.op_soar = static_cast<int>(r.num("OPS"));
      c.discount = static_cast<int>(r.num("DISCNT"));
      c.nonflying = r.flag("NONFLYING");
      c.ratename = r.str("RATENAME");
      c.model = r.flag("MODEL");
      c.contact = r.flag("CONTACT");
    }
  }
  {
    Reader r(folder / "LAUNCH.DBF");
    for (std::uint32_t n = 1; n <= r.count() && n <= 20; ++n) {
      r.at(n);
      LaunchType& l = t.launches[n - 1];
      l.type = r.str("TYPE");
      l.aerotow = r.flag("ATOW");
      for (int i = 0; i < 20; ++i) l.free_mins[i] = static_cast<int>(r.num(kFreem[i]));
    }
  }
  {
    Reader r(folder / "EXCEP.DBF");
    for (std::uint32_t n = 1; n <= r.count(); ++n) {
      if (!r.at(n)) continue;
      t.exceptions.push_back({r.str("DETAILS"), static_cast<int>(r.money("L_F")),
                              static_cast<int>(r.money("S_F")), r.flag("L1"), r.flag("L2"),
                              r.flag("L3"), r.flag("L4")});
    }
  }
  {
    Reader r(folder / "GLIDERS.DBF");
    for (std::uint32_t n = 1; n <= r.count(); ++n) {
      if (!r.at(n)) continue;
      Aircraft a;
      a.type = r.str("G_TYPE");
      a.reg = r.str("G_NUM");
      a.desc = r.chr("DESC");
      for (int i = 0; i < 3; ++i) {
        a.period[i] = static_cast<int>(r.num(kGlider[2 * i]));
        a.rate[i] = static_cast<int>(r.num(kGlider[2 * i + 1]));
        a.dperiod[i] = static_cast<int>(r.num(kGlider[6 + 2 * i]));
        a.drate[i] = static_cast<int>(r.num(kGlider[6 + 2 * i + 1]));
      }
      a.dual_rate = r.flag("DUAL_RATE");
      a.pil_stat = static_cast<int>(r.num("PIL_STAT"));
      a.tacho_rate = r.money("SLMGTACHO");
      a.fixed_slmg_fee = r.flag("L_LFEE");
      a.added = r.date("DATE");
      a.hob_se = r.flag("HOB_SE");
      t.aircraft.push_back(a);
    }
  }
  {
    Reader r(folder / "ITEMS.DBF");
    for (std::uint32_t n = 1; n <= r.count(); ++n) {
      if (!r.at(n)) continue;
      t.items.push_back({r.str("ITEM"), r.money("UNIT_COST"), r.flag("ASK_REGN"), r.flag("VATABLE")});
    }
  }
  t.params = read_params(folder / "PARMS.DBF");
  return t;
}

}  // namespace tbk::launchpoint
