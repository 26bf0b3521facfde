/*
 * Defines the field lists from which tables are created and against which the start-up check
 * compares some of the existing ones. Each layout function builds its list once, in a local
 * static, and returns a reference to that one object. Small helpers make single fields by type and
 * add_run makes numbered series; lists that need a loop or a series are put together in a lambda
 * that runs on first use.
 */
#include "store/layouts.h"

#include <string>

namespace tbk::store {

namespace {

using db::FieldSpec;
using db::Layout;

// DBF field names hold at most 10 characters; FORCEPROXY and INT_PERIOD already fill that limit.
FieldSpec C(const char* name, int len) { return {name, 'C', len, 0}; }
// The length counts the decimal point, the decimals and a minus sign: a 6,2 field holds up to
// 999.99 but down to only -99.99.
FieldSpec N(const char* name, int len, int dec = 0) { return {name, 'N', len, dec}; }
FieldSpec D(const char* name) { return {name, 'D', 8, 0}; }
FieldSpec L(const char* name) { return {name, 'L', 1, 0}; }

// prefix1 ... prefixN (or prefix01 ... with two digits), all of one type.
void add_run(Layout& l, const std::string& prefix, int count, char type, int len, int dec,
             bool two_digits = false) {
  for (int i = 1; i <= count; ++i) {
    std::string n = std::to_string(i);
    // Pads to two digits: FREEM_ with a count of 20 gives FREEM_01 to FREEM_20, while F without
    // padding gives F1 to F20.
    if (two_digits && n.size() < 2) n = "0" + n;
    l.push_back({prefix + n, type, len, dec});
  }
}

}  // namespace

// Shared by C_LOG, C_MAIN and the monthly files. A change here is carried into an existing C_LOG
// by its upgrade, but the start-up check leaves an existing C_MAIN as it is.
const Layout& c_log_layout() {
  static const Layout l = {
      D("DATE"),         C("GLIDER", 3),  C("P1", 15),      C("P2", 15),  C("CLASS", 8),
      C("UP", 4),        C("DN", 4),      C("LAUNCH", 8),   C("TUG", 6),  N("L_F", 6, 2),
      N("S_F", 6, 2),    N("TAX", 5, 2),  C("DETAILS", 20), C("PAID", 1), L("DONE"),
      C("WHO_PAYS", 15), C("KEEPER", 15), N("KMS", 4),      C("ACV", 4),
  };
  return l;
}

const Layout& gliders_layout() {
  static const Layout l = [] {
    Layout g = {C("G_TYPE", 15), C("G_NUM", 3), C("DESC", 1)};
    // Adds the pairs interleaved: PERIOD1, RATE1, PERIOD2, RATE2, PERIOD3, RATE3. The second loop
    // does the same with DPERIOD and DRATE.
    for (int i = 1; i <= 3; ++i) {
      g.push_back(N(("PERIOD" + std::to_string(i)).c_str(), 3));
      g.push_back(N(("RATE" + std::to_string(i)).c_str(), 3));
    }
    for (int i = 1; i <= 3; ++i) {
      g.push_back(N(("DPERIOD" + std::to_string(i)).c_str(), 3));
      g.push_back(N(("DRATE" + std::to_string(i)).c_str(), 3));
    }
    g.insert(g.end(), {L("DUAL_RATE"),       L("FLYING"),       N("PIL_STAT", 2), C("SEE", 1),
                       N("SLMGTACHO", 6, 2), L("L_LFEE"),       D("CA_DATE"),     N("CA_REM", 3),
                       D("BF_DATE"),         N("BF_FLT", 6),    N("TOT_FLT", 6),  N("TRIGFLT", 6),
                       C("WHY_FLT", 15),     N("BF_MIN", 7),    N("TOT_MIN", 7),  N("TRIGMIN", 7),
                       C("WHY_MIN", 15),     N("TRIG_MODE", 1), D("INS_EXP"),     D("DATE"),
                       L("HOB_SE")});
    return g;
  }();
  return l;
}

const Layout& pilots_layout() {
  static const Layout l = [] {
    Layout p = {C("NAME", 15), N("PIL_STAT", 2), C("MEMB_CODE", 1), C("OWNS", 20),
                D("EXPIRES"),  L("CUR_MEMB"),    C("NUMBER", 8),    D("DOB")};
    // ADDR1 to ADDR5, 25 characters each, the same width as in the MERGE layout; PARMS uses 45.
    add_run(p, "ADDR", 5, 'C', 25, 0);
    p.insert(p.end(), {C("PHONE", 25), C("EMAIL", 50), D("LAST_P1"), D("LAST_P2"), C("ENTRY_ID", 1),
                       N("KEEPER", 1), C("PNAME", 15), C("CHECK", 1), C("CHECKER", 15),
                       C("CHECK_AC", 3), L("LFLY"), N("MFEE", 7, 2), D("D_PAID"), C("HOWPAY", 6),
                       D("MED_EXP"), L("ZERO_ACC"), L("NON_MEMB")});
    return p;
  }();
  return l;
}

// 13 leading fields, F1 to F20, twelve months and 14 closing fields make 59. Only this number is
// compared at start-up, so a changed width alone does not cause an upgrade.
const Layout& l_fee_layout() {
  static const Layout l = [] {
    Layout f = {C("M_TYPE", 5),  N("N_TYPE", 1),   C("CODE", 1),      C("MEMBER", 8),
                C("RATETWO", 8), N("J_FEE", 7, 2), N("YEAR1", 7, 2),  N("M_FEE", 7, 2),
                C("M_PRD", 6),   N("PRD_MULT", 3), N("REN_MONTH", 2), L("SOAR"),
                L("LTAX")};
    add_run(f, "F", 20, 'N', 7, 2);
    for (const char* m :
         {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"})
      f.push_back(N(m, 7, 2));
    f.insert(f.end(), {L("LIST"), N("STATUS", 2), L("PARTY"), L("LTYPE"), L("PARENTPAY"),
                       L("FORCEPROXY"), L("OFFPEAK"), N("OPL", 3), N("OPS", 3), N("DISCNT", 3),
                       L("NONFLYING"), C("RATENAME", 8), L("MODEL"), L("CONTACT")});
    return f;
  }();
  return l;
}

// The start-up check does not compare an existing LAUNCH with this list, so a field added here
// appears only in a newly made table.
const Layout& launch_layout() {
  static const Layout l = [] {
    Layout t = {C("TYPE", 8), C("F_CODE", 3), L("ATOW"), N("FREE_MINS", 2)};
    add_run(t, "FREEM_", 20, 'N', 2, 0, true);
    return t;
  }();
  return l;
}

// Renaming DATE_FORM would go unreported: SET_DATE_F would find no such field and fall back to
// dd/mm/yy.
const Layout& parms_layout() {
  static const Layout l = [] {
    Layout p = {C("NAME", 40),      C("DRV_LET", 1),    C("DATE_FORM", 1), C("DEL_DATE", 12),
                L("SOUND"),         N("EPOCH", 4),      L("L_SPARE1"),     L("L_SPARE2"),
                C("C_SPARE1", 4),   D("D_SPARE1"),      N("M_SENS", 4),    N("FINE", 6, 2),
                N("SURCHGE", 6, 2), N("CHQ_MIN", 6, 2), L("LCHK_NUM"),     N("TAX", 5, 2)};
    add_run(p, "ADDR", 5, 'C', 45, 0);
    p.insert(p.end(), {L("PAY_EXACT"),     L("NO_PAY"),       N("ARC_DAYS", 3), N("VISARCS", 2),
                       D("L_UPDATE"),      D("E_UPDATE"),     D("P_UPDATE"),    D("G_UPDATE"),
                       D("S_UPDATE"),      N("SOAR_BASE", 2), L("HOBS_SE"),     L("LVAT"),
                       C("XS_DEF", 1),     C("LINT", 1),      D("INT_FROM"),    N("DEBT_AGE", 3),
                       N("INT_PERIOD", 2), N("D_RATE", 5, 2), N("D_MIN", 6, 2), N("MAXCRED", 8, 2),
                       N("MAXDEBT", 8, 2), N("PRIV_LNCH", 3), L("PRIV_W_ONL"),  C("AUTOSET", 1)});
    return p;
  }();
  return l;
}

const Layout& col_layout() {
  static const Layout l = {C("OBJECT", 10), C("COL1", 3), C("COL2", 3), C("COL3", 3), C("COL4", 3)};
  return l;
}

const Layout& excep_layout() {
  static const Layout l = {C("DETAILS", 20), N("L_F", 6, 2), N("S_F", 6, 2), L("L1"),
                           L("L2"),          L("L3"),        L("L4")};
  return l;
}

// The first nine fields also form the archive layout, so a new field belongs after CODE unless the
// archive is to change as well.
const Layout& acc_layout() {
  static const Layout l = {D("DATE"),         C("NAME", 15),    N("DEBIT", 8, 2), N("D_TAX", 8, 2),
                           N("CREDIT", 8, 2), N("C_TAX", 8, 2), C("DETAILS", 20), C("HOW_PAID", 1),
                           C("CODE", 1),      C("ENTRY_ID", 1), N("SECONDS", 5)};
  return l;
}

const Layout& acc_arc_layout() {
  // Copies DATE to CODE and drops ENTRY_ID and SECONDS. Both iterators belong to the same object
  // because acc_layout returns a reference to its static.
  static const Layout l(acc_layout().begin(), acc_layout().begin() + 9);
  return l;
}

const Layout& q_lst_layout() {
  static const Layout l = {D("DATE"),       C("NAME", 15), N("AMOUNT", 8, 2),
                           N("CHK_NUM", 6), C("CODE", 1),  C("AUDIT", 15)};
  return l;
}

const Layout& keeper_layout() {
  static const Layout l = {C("NAME", 15), C("LOGIN", 8), C("LOGOFF", 8), D("DATE")};
  return l;
}

// TAX is narrower than AMOUNT: 6,2 stops at 999.99 while the 8,2 amount goes to 99999.99.
const Layout& sales_layout() {
  static const Layout l = {D("DATE"),        C("NAME", 15),       C("ITEM", 20),
                           C("A_CRAFT", 6),  N("QUANTITY", 6, 2), N("AMOUNT", 8, 2),
                           C("HOW_PAID", 1), N("TAX", 6, 2),      C("INVOICE", 6)};
  return l;
}

const Layout& items_layout() {
  static const Layout l = {C("ITEM", 20), N("UNIT_COST", 8, 2), L("ASK_REGN"), L("VATABLE"),
                           L("SPARE_L1")};
  return l;
}

const Layout& debts_layout() {
  static const Layout l = [] {
    Layout d = {C("EXCLUDE", 1), C("NAME", 15),       N("DEBT", 8, 2),
                D("SINCE"),      N("INTEREST", 8, 2), D("UPTO")};
    for (const char* n : {"FNV", "FV", "SNV", "SV", "MNV", "MV"}) d.push_back(N(n, 8, 2));
    return d;
  }();
  return l;
}

const Layout& allname_layout() {
  static const Layout l = {C("NAME", 15), C("CLASS", 8), N("BALANCE", 9, 2)};
  return l;
}

const Layout& merge_layout() {
  static const Layout l = [] {
    // CBALANCE is a text field as wide as the numeric BALANCE, so a value such as 123456.78 fits
    // either.
    Layout m = {C("NAME", 15), C("FIRST", 15), N("BALANCE", 9, 2), C("CBALANCE", 9),
                C("EMAIL", 50)};
    add_run(m, "ADDR", 5, 'C', 25, 0);
    m.insert(m.end(), {C("PHONE", 25), D("DATE"), C("NUMBER", 8), C("STATEMENT", 12)});
    return m;
  }();
  return l;
}

}  // namespace tbk::store
