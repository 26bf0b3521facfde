// Every layout against the catalogue's field lists, written out here as text so that a field
// moved, renamed or resized in the code shows as a failure naming the table.
#include "store/layouts.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/db/layout.h"
#include "platform/os/error_handler.h"
#include "store/catalogue.h"
#include "ui/line_table.h"

namespace tbk::store {
namespace {

// Pairs a table's name with the function that returns its layout and the field list expected of
// it, written NAME,TYPE,WIDTH,DECIMALS with semicolons between fields. The first test walks the
// entries and compares text with text in field order, so two fields that change places fail as
// surely as a changed width. The second calls the builder functions with false and holds their
// results against the same layouts, or against a field count. The last calls builders with true
// and a bad file name, and expects an InternalError.
struct Case {
  // Used as the trace label alone: a wrong name here would mislead the failure message but would
  // not alter what is compared.
  const char* table;
  // A pointer to the function, not a layout, so nothing is built while the table of cases is
  // initialised; the test makes the call.
  const db::Layout& (*layout)();
  // "L_F,N,6,2" is a numeric field six characters wide with two decimals. The width includes the
  // decimal point, so 999.99 is the largest value that fills it.
  const char* fields;
};

// clang-format off
const Case kCases[] = {
    {"C_LOG", c_log_layout,
     "DATE,D,8,0;GLIDER,C,3,0;P1,C,15,0;P2,C,15,0;CLASS,C,8,0;UP,C,4,0;DN,C,4,0;"
     "LAUNCH,C,8,0;TUG,C,6,0;L_F,N,6,2;S_F,N,6,2;TAX,N,5,2;DETAILS,C,20,0;PAID,C,1,0;"
     "DONE,L,1,0;WHO_PAYS,C,15,0;KEEPER,C,15,0;KMS,N,4,0;ACV,C,4,0"},
    {"GLIDERS", gliders_layout,
     "G_TYPE,C,15,0;G_NUM,C,3,0;DESC,C,1,0;PERIOD1,N,3,0;RATE1,N,3,0;PERIOD2,N,3,0;"
     "RATE2,N,3,0;PERIOD3,N,3,0;RATE3,N,3,0;DPERIOD1,N,3,0;DRATE1,N,3,0;"
     "DPERIOD2,N,3,0;DRATE2,N,3,0;DPERIOD3,N,3,0;DRATE3,N,3,0;DUAL_RATE,L,1,0;"
     "FLYING,L,1,0;PIL_STAT,N,2,0;SEE,C,1,0;SLMGTACHO,N,6,2;L_LFEE,L,1,0;"
     "CA_DATE,D,8,0;CA_REM,N,3,0;BF_DATE,D,8,0;BF_FLT,N,6,0;TOT_FLT,N,6,0;"
     "TRIGFLT,N,6,0;WHY_FLT,C,15,0;BF_MIN,N,7,0;TOT_MIN,N,7,0;TRIGMIN,N,7,0;"
     "WHY_MIN,C,15,0;TRIG_MODE,N,1,0;INS_EXP,D,8,0;DATE,D,8,0;HOB_SE,L,1,0"},
    {"PILOTS", pilots_layout,
     "NAME,C,15,0;PIL_STAT,N,2,0;MEMB_CODE,C,1,0;OWNS,C,20,0;EXPIRES,D,8,0;"
     "CUR_MEMB,L,1,0;NUMBER,C,8,0;DOB,D,8,0;ADDR1,C,25,0;ADDR2,C,25,0;ADDR3,C,25,0;"
     "ADDR4,C,25,0;ADDR5,C,25,0;PHONE,C,25,0;EMAIL,C,50,0;LAST_P1,D,8,0;LAST_P2,D,8,0;"
     "ENTRY_ID,C,1,0;KEEPER,N,1,0;PNAME,C,15,0;CHECK,C,1,0;CHECKER,C,15,0;"
     "CHECK_AC,C,3,0;LFLY,L,1,0;MFEE,N,7,2;D_PAID,D,8,0;HOWPAY,C,6,0;MED_EXP,D,8,0;"
     "ZERO_ACC,L,1,0;NON_MEMB,L,1,0"},
    {"L_FEE", l_fee_layout,
     "M_TYPE,C,5,0;N_TYPE,N,1,0;CODE,C,1,0;MEMBER,C,8,0;RATETWO,C,8,0;J_FEE,N,7,2;"
     "YEAR1,N,7,2;M_FEE,N,7,2;M_PRD,C,6,0;PRD_MULT,N,3,0;REN_MONTH,N,2,0;SOAR,L,1,0;"
     "LTAX,L,1,0;F1,N,7,2;F2,N,7,2;F3,N,7,2;F4,N,7,2;F5,N,7,2;F6,N,7,2;F7,N,7,2;"
     "F8,N,7,2;F9,N,7,2;F10,N,7,2;F11,N,7,2;F12,N,7,2;F13,N,7,2;F14,N,7,2;F15,N,7,2;"
     "F16,N,7,2;F17,N,7,2;F18,N,7,2;F19,N,7,2;F20,N,7,2;JAN,N,7,2;FEB,N,7,2;MAR,N,7,2;"
     "APR,N,7,2;MAY,N,7,2;JUN,N,7,2;JUL,N,7,2;AUG,N,7,2;SEP,N,7,2;OCT,N,7,2;NOV,N,7,2;"
     "DEC,N,7,2;LIST,L,1,0;STATUS,N,2,0;PARTY,L,1,0;LTYPE,L,1,0;PARENTPAY,L,1,0;"
     "FORCEPROXY,L,1,0;OFFPEAK,L,1,0;OPL,N,3,0;OPS,N,3,0;DISCNT,N,3,0;NONFLYING,L,1,0;"
     "RATENAME,C,8,0;MODEL,L,1,0;CONTACT,L,1,0"},
    {"LAUNCH", launch_layout,
     "TYPE,C,8,0;F_CODE,C,3,0;ATOW,L,1,0;FREE_MINS,N,2,0;FREEM_01,N,2,0;"
     "FREEM_02,N,2,0;FREEM_03,N,2,0;FREEM_04,N,2,0;FREEM_05,N,2,0;FREEM_06,N,2,0;"
     "FREEM_07,N,2,0;FREEM_08,N,2,0;FREEM_09,N,2,0;FREEM_10,N,2,0;FREEM_11,N,2,0;"
     "FREEM_12,N,2,0;FREEM_13,N,2,0;FREEM_14,N,2,0;FREEM_15,N,2,0;FREEM_16,N,2,0;"
     "FREEM_17,N,2,0;FREEM_18,N,2,0;FREEM_19,N,2,0;FREEM_20,N,2,0"},
    {"COL", col_layout,
     "OBJECT,C,10,0;COL1,C,3,0;COL2,C,3,0;COL3,C,3,0;COL4,C,3,0"},
    {"EXCEP", excep_layout,
     "DETAILS,C,20,0;L_F,N,6,2;S_F,N,6,2;L1,L,1,0;L2,L,1,0;L3,L,1,0;L4,L,1,0"},
    {"ACC", acc_layout,
     "DATE,D,8,0;NAME,C,15,0;DEBIT,N,8,2;D_TAX,N,8,2;CREDIT,N,8,2;C_TAX,N,8,2;"
     "DETAILS,C,20,0;HOW_PAID,C,1,0;CODE,C,1,0;ENTRY_ID,C,1,0;SECONDS,N,5,0"},
    {"Q_LST", q_lst_layout,
     "DATE,D,8,0;NAME,C,15,0;AMOUNT,N,8,2;CHK_NUM,N,6,0;CODE,C,1,0;AUDIT,C,15,0"},
    {"KEEPER", keeper_layout,
     "NAME,C,15,0;LOGIN,C,8,0;LOGOFF,C,8,0;DATE,D,8,0"},
    {"SALES", sales_layout,
     "DATE,D,8,0;NAME,C,15,0;ITEM,C,20,0;A_CRAFT,C,6,0;QUANTITY,N,6,2;AMOUNT,N,8,2;"
     "HOW_PAID,C,1,0;TAX,N,6,2;INVOICE,C,6,0"},
    {"ITEMS", items_layout,
     "ITEM,C,20,0;UNIT_COST,N,8,2;ASK_REGN,L,1,0;VATABLE,L,1,0;SPARE_L1,L,1,0"},
    {"DEBTS", debts_layout,
     "EXCLUDE,C,1,0;NAME,C,15,0;DEBT,N,8,2;SINCE,D,8,0;INTEREST,N,8,2;UPTO,D,8,0;"
     "FNV,N,8,2;FV,N,8,2;SNV,N,8,2;SV,N,8,2;MNV,N,8,2;MV,N,8,2"},
    {"ALLNAME", allname_layout,
     "NAME,C,15,0;CLASS,C,8,0;BALANCE,N,9,2"},
    {"MERGE", merge_layout,
     "NAME,C,15,0;FIRST,C,15,0;BALANCE,N,9,2;CBALANCE,C,9,0;EMAIL,C,50,0;ADDR1,C,25,0;"
     "ADDR2,C,25,0;ADDR3,C,25,0;ADDR4,C,25,0;ADDR5,C,25,0;PHONE,C,25,0;DATE,D,8,0;"
     "NUMBER,C,8,0;STATEMENT,C,12,0"},
    {"PARMS", parms_layout,
     "NAME,C,40,0;DRV_LET,C,1,0;DATE_FORM,C,1,0;DEL_DATE,C,12,0;SOUND,L,1,0;"
     "EPOCH,N,4,0;L_SPARE1,L,1,0;L_SPARE2,L,1,0;C_SPARE1,C,4,0;D_SPARE1,D,8,0;"
     "M_SENS,N,4,0;FINE,N,6,2;SURCHGE,N,6,2;CHQ_MIN,N,6,2;LCHK_NUM,L,1,0;TAX,N,5,2;"
     "ADDR1,C,45,0;ADDR2,C,45,0;ADDR3,C,45,0;ADDR4,C,45,0;ADDR5,C,45,0;"
     "PAY_EXACT,L,1,0;NO_PAY,L,1,0;ARC_DAYS,N,3,0;VISARCS,N,2,0;L_UPDATE,D,8,0;"
     "E_UPDATE,D,8,0;P_UPDATE,D,8,0;G_UPDATE,D,8,0;S_UPDATE,D,8,0;SOAR_BASE,N,2,0;"
     "HOBS_SE,L,1,0;LVAT,L,1,0;XS_DEF,C,1,0;LINT,C,1,0;INT_FROM,D,8,0;DEBT_AGE,N,3,0;"
     "INT_PERIOD,N,2,0;D_RATE,N,5,2;D_MIN,N,6,2;MAXCRED,N,8,2;MAXDEBT,N,8,2;"
     "PRIV_LNCH,N,3,0;PRIV_W_ONL,L,1,0;AUTOSET,C,1,0"},
    {"ACC_ARC", acc_arc_layout,
     "DATE,D,8,0;NAME,C,15,0;DEBIT,N,8,2;D_TAX,N,8,2;CREDIT,N,8,2;C_TAX,N,8,2;DETAILS,C,20,0;"
     "HOW_PAID,C,1,0;CODE,C,1,0"},
    {"LINE", ui::line_layout, "LINE,C,80,0"},
};
// clang-format on

TEST(Layouts, EveryTableMatchesTheCatalogue) {
  for (const Case& c : kCases) {
    // Declared inside the loop body so that the label lasts for one table and is replaced for the
    // next.
    SCOPED_TRACE(c.table);
    // EXPECT rather than ASSERT lets the loop go on, so one run reports the tables that differ and
    // not just the first of them.
    EXPECT_EQ(db::format_layout(c.layout()), c.fields);
    // An empty text means the layout has no problem. This is a check of its own because a faulty
    // layout copied faithfully into the expected list would still pass the comparison above.
    EXPECT_EQ(db::layout_problem(c.layout()), "");
  }
}

TEST(Layouts, BuildersGiveTheSameLayoutsAndCounts) {
  // The fixture for the settings screens passes true to PARMS_DBF and then opens the file it made.
  // Here false is passed and only the returned value is looked at, so the test needs no temporary
  // folder.
  EXPECT_EQ(C_LOG_DBF(false), c_log_layout());
  // Naming a monthly file must not alter the fields: a month's log has the same layout as C_LOG.
  EXPECT_EQ(C_LOG_DBF(false, "M0823"), c_log_layout());
  EXPECT_EQ(GLID_DBF(false), gliders_layout());
  EXPECT_EQ(DEBTS_DBF(false), debts_layout());
  EXPECT_EQ(ITEMS_DBF(false), items_layout());
  EXPECT_EQ(PILOTS_DBF(false), pilots_layout());
  EXPECT_EQ(PARMS_DBF(false), parms_layout());
  EXPECT_EQ(Q_LST_DBF(false), q_lst_layout());
  EXPECT_EQ(ALL_DBF(false), allname_layout());
  EXPECT_EQ(MERGE_DBF(false, "ANYTHING"), merge_layout());
  // This builder and L_FEE_DBF return a number of fields, where the ones above return the layout.
  // The ACC list runs from DATE to SECONDS, which makes 11.
  EXPECT_EQ(ACC_DBF(false), 11);
  // The class table's field list holds 59 fields (13 + F1-F20 + JAN-DEC + 14); the builder
  // counts the layout it builds, so the start-up check and the file always agree.
  EXPECT_EQ(L_FEE_DBF(false), 59);
  // Ties the builder's number to the layout itself, so the two cannot drift apart unnoticed when a
  // field is added.
  EXPECT_EQ(l_fee_layout().size(), 59u);
}

// Three kinds of name are refused: one that climbs out with "..", an absolute path and an empty
// name. The first argument is true, as it is when a file is to be made.
TEST(Layouts, BuildersRefuseNamesOutsideTheProgramFolder) {
  EXPECT_THROW(C_LOG_DBF(true, "../M0823"), os::InternalError);
  EXPECT_THROW(GLID_DBF(true, "/tmp/GLIDERS"), os::InternalError);
  EXPECT_THROW(ITEMS_DBF(true, ""), os::InternalError);
}

}  // namespace
}  // namespace tbk::store
