#include "layouts.h"

#include <fmt/format.h>

namespace tbk::launchpoint {

using db::FieldSpec;
using db::Layout;

namespace {
FieldSpec C(const char* n, int len) { return {n, 'C', len, 0}; }
FieldSpec N(const char* n, int len, int dec = 0) { return {n, 'N', len, dec}; }
FieldSpec D(const char* n) { return {n, 'D', 8, 0}; }
FieldSpec L(const char* n) { return {n, 'L', 1, 0}; }
}  // namespace

Layout c_log_layout() {
  return {D("DATE"),    C("GLIDER", 3),  C("P1", 15),      C("P2", 15),     C("CLASS", 8),
          C("UP", 4),   C("DN", 4),      C("LAUNCH", 8),   C("TUG", 6),     N("L_F", 6, 2),
          N("S_F", 6, 2), N("TAX", 5, 2), C("DETAILS", 20), C("PAID", 1),    L("DONE"),
          C("WHO_PAYS", 15), C("KEEPER", 15), N("KMS", 4), C("ACV", 4)};
}

Layout gliders_layout() {
  Layout l = {C("G_TYPE", 15), C("G_NUM", 3), C("DESC", 1)};
  for (const char* f : {"PERIOD1", "RATE1", "PERIOD2", "RATE2", "PERIOD3", "RATE3", "DPERIOD1",
                        "DRATE1", "DPERIOD2", "DRATE2", "DPERIOD3", "DRATE3"})
    l.push_back(N(f, 3));
  l.insert(l.end(), {L("DUAL_RATE"), L("FLYING"), N("PIL_STAT", 2), C("SEE", 1),
                     N("SLMGTACHO", 6, 2), L("L_LFEE"), D("CA_DATE"), N("CA_REM", 3),
                     D("BF_DATE"), N("BF_FLT", 6), N("TOT_FLT", 6), N("TRIGFLT", 6),
                     C("WHY_FLT", 15), N("BF_MIN", 7), N("TOT_MIN", 7), N("TRIGMIN", 7),
                     C("WHY_MIN", 15), N("TRIG_MODE", 1), D("INS_EXP"), D("DATE"), L("HOB_SE")});
  return l;
}

Layout pilots_layout() {
  return {C("NAME", 15),  N("PIL_STAT", 2), C("MEMB_CODE", 1), C("OWNS", 20),  D("EXPIRES"),
          L("CUR_MEMB"),  C("NUMBER", 8),   D("DOB"),          C("ADDR1", 25), C("ADDR2", 25),
          C("ADDR3", 25), C("ADDR4", 25),   C("ADDR5", 25),    C("PHONE", 25), C("EMAIL", 50),
          D("LAST_P1"),   D("LAST_P2"),     C("ENTRY_ID", 1),  N("KEEPER", 1), C("PNAME", 15),
          C("CHECK", 1),  C("CHECKER", 15), C("CHECK_AC", 3),  L("LFLY"),      N("MFEE", 7, 2),
          D("D_PAID"),    C("HOWPAY", 6),   D("MED_EXP"),      L("ZERO_ACC"),  L("NON_MEMB")};
}

Layout l_fee_layout() {
  Layout l = {C("M_TYPE", 5),    N("N_TYPE", 1),   C("CODE", 1),   C("MEMBER", 8),
              C("RATETWO", 8),   N("J_FEE", 7, 2), N("YEAR1", 7, 2), N("M_FEE", 7, 2),
              C("M_PRD", 6),     N("PRD_MULT", 3), N("REN_MONTH", 2), L("SOAR"), L("LTAX")};
  static const std::string names[20] = {"F1", "F2", "F3", "F4", "F5", "F6", "F7",
                                        "F8", "F9", "F10", "F11", "F12", "F13", "F14",
                                        "F15", "F16", "F17", "F18", "F19", "F20"};
  for (const auto& n : names) l.push_back({n, 'N', 7, 2});
  for (const char* m : {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT",
                        "NOV", "DEC"})
    l.push_back(N(m, 7, 2));
  l.insert(l.end(), {L("LIST"), N("STATUS", 2), L("PARTY"), L("LTYPE"), L("PARENTPAY"),
                     L("FORCEPROXY"), L("OFFPEAK"), N("OPL", 3), N("OPS", 3), N("DISCNT", 3),
                     L("NONFLYING"), C("RATENAME", 8), L("MODEL"), L("CONTACT")});
  return l;
}

Layout launch_layout() {
  Layout l = {C("TYPE", 8), C("F_CODE", 3), L("ATOW"), N("FREE_MINS", 2)};
  for (int i = 1; i <= 20; ++i) l.push_back({fmt::format("FREEM_{:02}", i), 'N', 2, 0});
  return l;
}

Layout parms_layout() {
  return {C("NAME", 40),     C("DRV_LET", 1),   C("DATE_FORM", 1), C("DEL_DATE", 12),
          L("SOUND"),        N("EPOCH", 4),     L("L_SPARE1"),     L("L_SPARE2"),
          C("C_SPARE1", 4),  D("D_SPARE1"),     N("M_SENS", 4),    N("FINE", 6, 2),
          N("SURCHGE", 6, 2), N("CHQ_MIN", 6, 2), L("LCHK_NUM"),   N("TAX", 5, 2),
          C("ADDR1", 45),    C("ADDR2", 45),    C("ADDR3", 45),    C("ADDR4", 45),
          C("ADDR5", 45),    L("PAY_EXACT"),    L("NO_PAY"),       N("ARC_DAYS", 3),
          N("VISARCS", 2),   D("L_UPDATE"),     D("E_UPDATE"),     D("P_UPDATE"),
          D("G_UPDATE"),     D("S_UPDATE"),     N("SOAR_BASE", 2), L("HOBS_SE"),
          L("LVAT"),         C("XS_DEF", 1),    C("LINT", 1),      D("INT_FROM"),
          N("DEBT_AGE", 3),  N("INT_PERIOD", 2), N("D_RATE", 5, 2), N("D_MIN", 6, 2),
          N("MAXCRED", 8, 2), N("MAXDEBT", 8, 2), N("PRIV_LNCH", 3), L("PRIV_W_ONL"),
          C("AUTOSET", 1)};
}

Layout excep_layout() {
  return {C("DETAILS", 20), N("L_F", 6, 2), N("S_F", 6, 2), L("L1"), L("L2"), L("L3"), L("L4")};
}

Layout acc_layout() {
  return {D("DATE"),         C("NAME", 15),    N("DEBIT", 8, 2), N("D_TAX", 8, 2),
          N("CREDIT", 8, 2), N("C_TAX", 8, 2), C("DETAILS", 20), C("HOW_PAID", 1),
          C("CODE", 1),      C("ENTRY_ID", 1), N("SECONDS", 5)};
}

Layout q_lst_layout() {
  return {D("DATE"), C("NAME", 15), N("AMOUNT", 8, 2), N("CHK_NUM", 6), C("CODE", 1),
          C("AUDIT", 15)};
}

Layout keeper_layout() { return {C("NAME", 15), C("LOGIN", 8), C("LOGOFF", 8), D("DATE")}; }

Layout sales_layout() {
  return {D("DATE"),           C("NAME", 15),     C("ITEM", 20),    C("A_CRAFT", 6),
          N("QUANTITY", 6, 2), N("AMOUNT", 8, 2), C("HOW_PAID", 1), N("TAX", 6, 2),
          C("INVOICE", 6)};
}

Layout items_layout() {
  return {C("ITEM", 20), N("UNIT_COST", 8, 2), L("ASK_REGN"), L("VATABLE"), L("SPARE_L1")};
}

// The launch point's own engine log: readings in hundredths, the time they were entered.
Layout tacho_layout() {
  return {D("DATE"), C("GLIDER", 3), C("P1", 15), C("P2", 15), C("UP", 4), C("DN", 4),
          N("START", 8, 2), N("END", 8, 2), C("TIME", 5)};
}

}  // namespace tbk::launchpoint
