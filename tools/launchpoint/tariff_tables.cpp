/*
 * Stores the club's tariff as a folder of DBF tables and rebuilds it from them, with the parameter
 * record also available by itself. Member classes and launch types are positional: record n
 * belongs to array index n - 1, and fees refer to launch types by that position. Exceptions,
 * aircraft and items are plain lists, read without their deleted records. The name arrays below
 * are shared by writing and reading, which keeps the numbered columns in step. Each table is
 * handled in its own block, so its Writer or Reader is gone before the next file is opened.
 */
#include <fmt/format.h>

#include <algorithm>

#include "civil_date.h"
#include "layouts.h"
#include "table_io.h"
#include "tables.h"

namespace tbk::launchpoint {

using io::read_all;
using io::Reader;
using io::Writer;

// Column names for month_fee, with index 0 for January.
static const char* kMonths[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                  "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
// Used in two ways: as the fee columns of L_FEE and as the F_CODE values in LAUNCH. The shared
// index is what links a launch type to its fee column.
static const char* kFee[20] = {"F1",  "F2",  "F3",  "F4",  "F5",  "F6",  "F7",
                               "F8",  "F9",  "F10", "F11", "F12", "F13", "F14",
                               "F15", "F16", "F17", "F18", "F19", "F20"};
// These numbers are padded to two digits, unlike those in kFee, so one list cannot be made from
// the other by changing the prefix alone.
static const char* kFreem[20] = {"FREEM_01", "FREEM_02", "FREEM_03", "FREEM_04", "FREEM_05",
                                 "FREEM_06", "FREEM_07", "FREEM_08", "FREEM_09", "FREEM_10",
                                 "FREEM_11", "FREEM_12", "FREEM_13", "FREEM_14", "FREEM_15",
                                 "FREEM_16", "FREEM_17", "FREEM_18", "FREEM_19", "FREEM_20"};
static const char* kAddr[5] = {"ADDR1", "ADDR2", "ADDR3", "ADDR4", "ADDR5"};
// Period and rate alternate, with the ordinary set at 0 to 5 and the D set at 6 to 11. The index
// sums in write_tariff and read_tariff depend on this order.
static const char* kGlider[12] = {"PERIOD1",  "RATE1",  "PERIOD2",  "RATE2",  "PERIOD3",  "RATE3",
                                  "DPERIOD1", "DRATE1", "DPERIOD2", "DRATE2", "DPERIOD3", "DRATE3"};

void write_tariff(const fs::path& folder, const Tariff& t) {
  {
    Writer w(folder / "L_FEE.DBF", l_fee_layout());
    for (const MemberClass& c : t.classes) {
      w.row();
      // The text follows from kind: 2 gives Temp and any other value gives Club. Loading ignores
      // it and takes kind from N_TYPE.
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
    // All 20 slots are written, used or not, so that a record's number keeps giving its launch
    // type's index.
    for (int k = 0; k < 20; ++k) {
      const LaunchType& l = t.launches[k];
      w.row();
      w.str("TYPE", l.type);
      // Names the L_FEE column that prices this type: launches[2] gets F3, and F3 holds
      // launch_fee[2] of every class.
      w.str("F_CODE", kFee[k]);
      w.flag("ATOW", l.aerotow);
      // A constant; the minutes that count are in the twenty numbered columns, and read_tariff
      // does not look at this one.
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
      // Percentages in hundredths use the money calls for their two decimals: 50% is 5000, written
      // as 50.00.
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
        // For i = 1 the four indexes are 2, 3, 8 and 9, that is PERIOD2, RATE2, DPERIOD2 and
        // DRATE2.
        w.num(kGlider[2 * i], a.period[i]);
        w.num(kGlider[2 * i + 1], a.rate[i]);
        w.num(kGlider[6 + 2 * i], a.dperiod[i]);
        w.num(kGlider[6 + 2 * i + 1], a.drate[i]);
      }
      w.flag("DUAL_RATE", a.dual_rate);
      // Aircraft has no value for this column, so every row gets true and loading does not restore
      // it.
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
  write_params(folder / "PARMS.DBF", t.params);
}

// Writes exactly one row. Columns given a literal here have no source in Params and are not read
// back by read_params, so saving puts these fixed values in the file whatever it held before.
void write_params(const fs::path& file, const Params& p) {
  {
    Writer w(file, parms_layout());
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
    // The rate is in hundredths of a percent, so 17.5% is 1750 and is stored as 17.50.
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
    for (int i = 0; i < 5; ++i) w.str(kAddr[i], p.addr[static_cast<std::size_t>(i)]);
    w.done();
  }
}

Params read_params(const fs::path& file) {
  Params p;
  Reader r(file);
  // A table without records gives the default Params. Otherwise record 1 is used even if it is
  // marked deleted, since the result of at() is not checked.
  if (r.count() == 0) return p;
  r.at(1);
  p.club = r.str("NAME");
  p.vat_rate100 = static_cast<int>(r.money("TAX"));
  // Raised to at least 1, so a stored 0, a negative number or an absent column all load as 1.
  p.soar_base = std::max(1, static_cast<int>(r.num("SOAR_BASE")));
  p.priv_lnch = static_cast<int>(r.num("PRIV_LNCH"));
  p.priv_winch_only = r.flag("PRIV_W_ONL");
  p.lvat = r.flag("LVAT");
  p.fine = r.money("FINE");
  p.surcharge = r.money("SURCHGE");
  p.chq_min = r.money("CHQ_MIN");
  p.pay_exact = r.flag("PAY_EXACT");
  p.no_pay = r.flag("NO_PAY");
  for (int i = 0; i < 5; ++i) p.addr[static_cast<std::size_t>(i)] = r.str(kAddr[i]);
  return p;
}

Tariff read_tariff(const fs::path& folder) {
  Tariff t;
  // Gives the classes the codes A to T beforehand, so slots beyond the end of a short L_FEE table
  // still have one. Records that do exist replace the code with their own.
  for (int i = 0; i < 20; ++i) t.classes[i].code = static_cast<char>('A' + i);
  {
    Reader r(folder / "L_FEE.DBF");
    // Deleted records are read like the others here: skipping one would move every later class
    // down a slot. Record 3 always fills classes[2]. Records after the twentieth are ignored, as
    // there is no slot for them.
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
    // Positional for the same reason as the classes: if a type moved to another index, the
    // launch_fee and F_CODE numbering would point at the wrong one.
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
      // Nothing refers to exceptions by record number in these tables, so deleted ones can be left
      // out and the list closes up.
      if (!r.at(n)) continue;
      // Filled by position, so the order must match the members of FeeException. Both percentages
      // return as hundredths, 50.00 as 5000.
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
        // The same index sums as in write_tariff; change both together or periods and rates will
        // be swapped on loading.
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
      t.items.push_back(
          {r.str("ITEM"), r.money("UNIT_COST"), r.flag("ASK_REGN"), r.flag("VATABLE")});
    }
  }
  t.params = read_params(folder / "PARMS.DBF");
  return t;
}

}  // namespace tbk::launchpoint
