// Every table a first start makes, read back by an independent reader (Debian's python3-dbf):
// the layouts the launch point expects and the seeded records.
#include <gtest/gtest.h>

#include <fstream>

#include "store/filecheck.h"
#include "store/store_fixture.h"
#include "support/run_command.h"

namespace tbk::store {
namespace {

using testing::StoreTest;

// The script's whole output is compared as one string, so a changed default, an additional record
// or a different record order fails along with a wrong layout. A heading line gives the table's
// name, its number of fields and its number of records: "PARMS 45 1" is 45 fields and one record.
TEST_F(StoreTest, FirstStartTablesReadBackInPythonDbf) {
  // The tables must exist before the script runs, since it opens them read-only and makes none
  // itself.
  FILECHECK();
  // The raw string is broken off to insert the club's folder, which the script makes its current
  // directory before opening tables by bare name. Text loses its trailing blanks and floats print
  // with %g, so 6.50 appears as 6.5. An empty field list prints the heading alone for a table
  // without records.
  const std::string out = tbk::testing::run_python(club.base(), R"(
import dbf, os
os.chdir(')" + club.folder().string() + R"(')
def show(name, fields):
    t = dbf.Table(name + '.DBF', codepage='cp437')
    t.open(dbf.READ_ONLY)
    print('%s %d %d' % (name, len(t.field_names), len(t)))
    for r in t:
        vals = []
        for f in fields:
            v = r[f]
            vals.append(v.rstrip() if isinstance(v, str) else ('%g' % v if isinstance(v, float) else str(v)))
        print('  ' + '|'.join(vals))
    t.close()
for n in ['C_LOG', 'C_MAIN', 'Q_LST', 'KEEPER', 'SALES', 'ACC', 'ACCTBK', 'ACC_ARC',
          'ALLNAME', 'DEBTS', 'MERGE']:
    show(n, [])
show('ITEMS', ['item', 'unit_cost', 'ask_regn', 'vatable'])
show('PARMS', ['drv_let', 'date_form', 'sound', 'epoch', 'l_spare1', 'm_sens', 'arc_days',
               'visarcs', 'lvat', 'pay_exact', 'no_pay', 'autoset'])
t = dbf.Table('EXCEP.DBF', codepage='cp437'); t.open(dbf.READ_ONLY)
print('EXCEP %d %d' % (len(t.field_names), len(t)))
for r in list(t)[:6]:
    print('  %s|%g|%g|%s|%s|%s|%s' % (r.details.rstrip(), r.l_f, r.s_f, r.l1, r.l2, r.l3, r.l4))
t.close()
show('PILOTS', ['name', 'pil_stat'])
t = dbf.Table('L_FEE.DBF', codepage='cp437'); t.open(dbf.READ_ONLY)
print('L_FEE %d %d %s' % (len(t.field_names), len(t), ''.join(r.code for r in t)))
for r in list(t)[:4]:
    print('  %s|%s|%s|%d|%s|%d|%s|%s' % (r.code, r.member.rstrip(), r.m_type.rstrip(), r.n_type,
          r.list, r.status, r.party, r.ltype))
t.close()
t = dbf.Table('LAUNCH.DBF', codepage='cp437'); t.open(dbf.READ_ONLY)
print('LAUNCH %d %d %s' % (len(t.field_names), len(t), ','.join(r.f_code.rstrip() for r in t)))
for r in list(t)[:6]:
    print('  %s|%s' % (r.type.rstrip(), r.atow))
t.close()
show('COL', ['object', 'col1', 'col2', 'col3', 'col4'])
show('GLIDERS', ['g_type', 'g_num', 'desc'])
)");
  // Record lines start with two spaces. L_FEE lists four records in full, but its heading joins
  // the codes of all twenty, A to T. The sixth EXCEP and LAUNCH records show what an unused slot
  // looks like: EXCEP has a blank text with zeros and False, while LAUNCH prints None, the
  // reader's value for a logical field that was never set.
  EXPECT_EQ(out, R"(C_LOG 19 0
C_MAIN 19 0
Q_LST 6 0
KEEPER 4 0
SALES 9 0
ACC 11 0
ACCTBK 11 0
ACC_ARC 9 0
ALLNAME 3 0
DEBTS 12 0
MERGE 14 0
ITEMS 5 6
  Hangarage/day|15|True|True
  Fuel/litre|0.7|True|True
  Landing Fee|7|True|True
  Logbook|1.25|False|True
  T-shirt|6.5|False|True
  Map|12|False|True
PARMS 45 1
  A|B|True|1970|True|60|180|12|True|False|False|N
EXCEP 7 25
  Normal pricing|100|100|False|True|False|True
  Free soaring|100|0|False|True|False|False
  P1 to pay|100|100|True|True|False|False
  Free flight|0|0|False|True|False|False
  Overwrite fees|0|0|False|True|True|False
  |0|0|False|False|False|False
PILOTS 30 1
  BLOGGS,FRED|4
L_FEE 59 20 ABCDEFGHIJKLMNOPQRST
  A|FULL|Club|1|True|0|False|False
  B|TRIAL|Temp|2|True|2|True|False
  C|RECIP|Club|1|True|0|False|False
  D|BGA-DAY|Temp|2|False|0|False|True
LAUNCH 24 20 F1,F2,F3,F4,F5,F6,F7,F8,F9,F10,F11,F12,F13,F14,F15,F16,F17,F18,F19,F20
  WINCH|False
  A/T 1500|True
  A/T 2000|True
  A/T 2500|True
  A/T 3000|True
  |None
COL 5 13
  HEADER|W+|R||
  LABEL|N|BG||
  LIST|N|W|W+|B
  DATA|W+|N||
  MENU|N|BG|W+|B
  HIGHLIGHT|GR+|N||
  MESSAGE|BG+|B||
  QUESTION|N|BG||
  REPORT|N|W|W+|B
  HELP|W+|G||
  GETS|N|BG|W+|N
  POINT|W+|N||
  FLASH|W+|RB*||
GLIDERS 36 1
  ASK13|X29|B
)");
}

}  // namespace
}  // namespace tbk::store
