#!/usr/bin/python3
"""Every table on disk against the documented table layouts, field by field.

The program and the launch-point stand-in build their tables from one set of layouts, so a
wrong width there would look right from both ends of the link. The layouts below are written
out by hand from the documented layouts of the tables and never taken from the program's
layout code. The test makes a first start of tbk (no-link mode, headless) and lets launchpoint
start a link, record a flying day and generate a small demonstration club; then it reads the
header of every .DBF file in the program folder and on both link media (the launch point's own
state folder LPSTATE included) and compares name, type, width, decimals and field order.

Usage: layout_conformance.py <tbk> <launchpoint>. Exit status 0 = passed, else failed; each
difference is printed as "TABLE.FIELD: expected ..., found ...".
"""
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile

# Differences between the documented layouts and the program's that are known and reported, but
# do not fail the test: (layout, field) pairs. An entry that no longer differs fails the test,
# so the set only shrinks as the layouts are put right.
KNOWN_MISMATCHES = set()

CLUB = "TOLLBOOK LAYOUT CLUB"


def C(name, width):
    return (name, "C", width, 0)


def N(name, width, dec=0):
    return (name, "N", width, dec)


def D(name):
    return (name, "D", 8, 0)


def L(name):
    return (name, "L", 1, 0)


def each(kind, names, *size):
    return [kind(n, *size) for n in names]


def numbered(prefix, first, last, fmt="%s%d"):
    return [fmt % (prefix, i) for i in range(first, last + 1)]


LAYOUTS = {
    "C_LOG": [
        D("DATE"), C("GLIDER", 3), C("P1", 15), C("P2", 15), C("CLASS", 8), C("UP", 4),
        C("DN", 4), C("LAUNCH", 8), C("TUG", 6), N("L_F", 6, 2), N("S_F", 6, 2), N("TAX", 5, 2),
        C("DETAILS", 20), C("PAID", 1), L("DONE"), C("WHO_PAYS", 15), C("KEEPER", 15),
        N("KMS", 4, 0), C("ACV", 4),
    ],
    "GLIDERS": [
        C("G_TYPE", 15), C("G_NUM", 3), C("DESC", 1),
        *each(N, ["PERIOD1", "RATE1", "PERIOD2", "RATE2", "PERIOD3", "RATE3"], 3, 0),
        *each(N, ["DPERIOD1", "DRATE1", "DPERIOD2", "DRATE2", "DPERIOD3", "DRATE3"], 3, 0),
        L("DUAL_RATE"), L("FLYING"), N("PIL_STAT", 2, 0), C("SEE", 1), N("SLMGTACHO", 6, 2),
        L("L_LFEE"), D("CA_DATE"), N("CA_REM", 3, 0), D("BF_DATE"),
        *each(N, ["BF_FLT", "TOT_FLT", "TRIGFLT"], 6, 0), C("WHY_FLT", 15),
        *each(N, ["BF_MIN", "TOT_MIN", "TRIGMIN"], 7, 0), C("WHY_MIN", 15),
        N("TRIG_MODE", 1, 0), D("INS_EXP"), D("DATE"), L("HOB_SE"),
    ],
    "PILOTS": [
        C("NAME", 15), N("PIL_STAT", 2, 0), C("MEMB_CODE", 1), C("OWNS", 20), D("EXPIRES"),
        L("CUR_MEMB"), C("NUMBER", 8), D("DOB"), *each(C, numbered("ADDR", 1, 5), 25),
        C("PHONE", 25), C("EMAIL", 50), D("LAST_P1"), D("LAST_P2"), C("ENTRY_ID", 1),
        N("KEEPER", 1, 0), C("PNAME", 15), C("CHECK", 1), C("CHECKER", 15), C("CHECK_AC", 3),
        L("LFLY"), N("MFEE", 7, 2), D("D_PAID"), C("HOWPAY", 6), D("MED_EXP"), L("ZERO_ACC"),
        L("NON_MEMB"),
    ],
    "L_FEE": [
        C("M_TYPE", 5), N("N_TYPE", 1, 0), C("CODE", 1), C("MEMBER", 8), C("RATETWO", 8),
        N("J_FEE", 7, 2), N("YEAR1", 7, 2), N("M_FEE", 7, 2), C("M_PRD", 6),
        N("PRD_MULT", 3, 0), N("REN_MONTH", 2, 0), L("SOAR"), L("LTAX"),
        *each(N, numbered("F", 1, 20), 7, 2),
        *each(N, ["JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV",
                  "DEC"], 7, 2),
        L("LIST"), N("STATUS", 2, 0), L("PARTY"), L("LTYPE"), L("PARENTPAY"), L("FORCEPROXY"),
        L("OFFPEAK"), N("OPL", 3, 0), N("OPS", 3, 0), N("DISCNT", 3, 0), L("NONFLYING"),
        C("RATENAME", 8), L("MODEL"), L("CONTACT"),
    ],
    "LAUNCH": [
        C("TYPE", 8), C("F_CODE", 3), L("ATOW"), N("FREE_MINS", 2, 0),
        *each(N, numbered("FREEM_", 1, 20, "%s%02d"), 2, 0),
    ],
    "PARMS": [
        C("NAME", 40), C("DRV_LET", 1), C("DATE_FORM", 1), C("DEL_DATE", 12), L("SOUND"),
        N("EPOCH", 4, 0), L("L_SPARE1"), L("L_SPARE2"), C("C_SPARE1", 4), D("D_SPARE1"),
        N("M_SENS", 4, 0), N("FINE", 6, 2), N("SURCHGE", 6, 2), N("CHQ_MIN", 6, 2),
        L("LCHK_NUM"), N("TAX", 5, 2), *each(C, numbered("ADDR", 1, 5), 45), L("PAY_EXACT"),
        L("NO_PAY"), N("ARC_DAYS", 3, 0), N("VISARCS", 2, 0), D("L_UPDATE"), D("E_UPDATE"),
        D("P_UPDATE"), D("G_UPDATE"), D("S_UPDATE"), N("SOAR_BASE", 2, 0), L("HOBS_SE"),
        L("LVAT"), C("XS_DEF", 1), C("LINT", 1), D("INT_FROM"), N("DEBT_AGE", 3, 0),
        N("INT_PERIOD", 2, 0), N("D_RATE", 5, 2), N("D_MIN", 6, 2), N("MAXCRED", 8, 2),
        N("MAXDEBT", 8, 2), N("PRIV_LNCH", 3, 0), L("PRIV_W_ONL"), C("AUTOSET", 1),
    ],
    "COL": [C("OBJECT", 10), *each(C, ["COL1", "COL2", "COL3", "COL4"], 3)],
    "EXCEP": [
        C("DETAILS", 20), N("L_F", 6, 2), N("S_F", 6, 2), *each(L, ["L1", "L2", "L3", "L4"]),
    ],
    "ACC": [
        D("DATE"), C("NAME", 15), N("DEBIT", 8, 2), N("D_TAX", 8, 2), N("CREDIT", 8, 2),
        N("C_TAX", 8, 2), C("DETAILS", 20), C("HOW_PAID", 1), C("CODE", 1), C("ENTRY_ID", 1),
        N("SECONDS", 5, 0),
    ],
    "Q_LST": [
        D("DATE"), C("NAME", 15), N("AMOUNT", 8, 2), N("CHK_NUM", 6, 0), C("CODE", 1),
        C("AUDIT", 15),
    ],
    "KEEPER": [C("NAME", 15), C("LOGIN", 8), C("LOGOFF", 8), D("DATE")],
    "SALES": [
        D("DATE"), C("NAME", 15), C("ITEM", 20), C("A_CRAFT", 6), N("QUANTITY", 6, 2),
        N("AMOUNT", 8, 2), C("HOW_PAID", 1), N("TAX", 6, 2), C("INVOICE", 6),
    ],
    "ITEMS": [
        C("ITEM", 20), N("UNIT_COST", 8, 2), L("ASK_REGN"), L("VATABLE"), L("SPARE_L1"),
    ],
    "DEBTS": [
        C("EXCLUDE", 1), C("NAME", 15), N("DEBT", 8, 2), D("SINCE"), N("INTEREST", 8, 2),
        D("UPTO"), *each(N, ["FNV", "FV", "SNV", "SV", "MNV", "MV"], 8, 2),
    ],
    "ALLNAME": [C("NAME", 15), C("CLASS", 8), N("BALANCE", 9, 2)],
    "MERGE": [
        C("NAME", 15), C("FIRST", 15), N("BALANCE", 9, 2), C("CBALANCE", 9), C("EMAIL", 50),
        *each(C, numbered("ADDR", 1, 5), 25), C("PHONE", 25), D("DATE"), C("NUMBER", 8),
        C("STATEMENT", 12),
    ],
    "LINE": [C("LINE", 80)],
}
# The archive working table: the ledger's first nine fields, DATE to CODE.
LAYOUTS["ACC_ARC"] = LAYOUTS["ACC"][:9]

# TACHO.DBF is the logkeeping system's own table: only the fields the program reads are fixed,
# by name and type; widths, further fields and their order are that system's.
TACHO_READ = [("DATE", "D"), ("GLIDER", "C"), ("P1", "C"), ("P2", "C"), ("UP", "C"),
              ("DN", "C"), ("START", "N"), ("END", "N"), ("TIME", "C")]

# Files kept under another name with the layout of a table above.
SAME_LAYOUT = [
    (r"C_MAIN|M(0[1-9]|1[0-2])\d\d", "C_LOG"),
    (r"L_ACC|SECURE|ARCTEMP|ACCTBK|_[AH]\d{6}", "ACC"),
    (r"EMAIL|SMAIL", "MERGE"),
]


def layout_of(stem):
    if stem in LAYOUTS:
        return stem
    for pattern, layout in SAME_LAYOUT:
        if re.fullmatch(pattern, stem):
            return layout
    return None


def read_fields(path):
    """The field descriptors of a DBF header: [(name, type, width, decimals)], plus problems
    with the header itself."""
    with open(path, "rb") as f:
        data = f.read()
    problems = []
    if len(data) < 33:
        return [], ["shorter than a DBF header (%d bytes)" % len(data)]
    header_len, record_len = struct.unpack_from("<HH", data, 8)
    fields = []
    pos = 32
    while pos < len(data) and data[pos] != 0x0D:
        d = data[pos:pos + 32]
        if len(d) < 32:
            problems.append("field list runs past the end of the file")
            break
        name = d[:11].split(b"\0", 1)[0].decode("ascii", "replace")
        kind = chr(d[11])
        width, dec = d[16], d[17]
        if kind == "C":  # a C field's decimals byte is the high byte of its length
            width, dec = width + 256 * dec, 0
        fields.append((name, kind, width, dec))
        pos += 32
    if pos >= len(data):
        problems.append("no 0x0D after the field list")
    elif header_len < pos + 1:
        problems.append("header length %d ends inside the field list" % header_len)
    if record_len != 1 + sum(f[2] for f in fields):
        problems.append("record length %d, the fields need %d"
                        % (record_len, 1 + sum(f[2] for f in fields)))
    return fields, problems


def shape(f):
    return "%s %d.%d" % (f[1], f[2], f[3]) if f[1] == "N" else "%s %d" % (f[1], f[2])


def compare(layout, found):
    """Differences as (field, expected, found) between a layout above and a table's fields."""
    expected = LAYOUTS[layout]
    want = {f[0]: f for f in expected}
    got = {}
    out = []
    for f in found:
        if f[0] in got:
            out.append((f[0], "the field once", "it twice"))
        got[f[0]] = f
    for f in expected:
        if f[0] not in got:
            out.append((f[0], shape(f), "no such field"))
        elif got[f[0]] != f:
            out.append((f[0], shape(f), shape(got[f[0]])))
    for f in found:
        if f[0] not in want:
            out.append((f[0], "no such field", shape(f)))
    common = [f[0] for f in expected if f[0] in got]
    order = [f[0] for f in found if f[0] in want]
    if common == order:
        return out
    # The first field out of place, by its position among all fields.
    for a, b in zip(common, order):
        if a != b:
            out.append((a, "field %d" % ([f[0] for f in expected].index(a) + 1),
                        "field %d" % ([f[0] for f in found].index(a) + 1)))
            break
    return out


def check_tacho(found):
    got = {f[0]: f for f in found}
    out = []
    for name, kind in TACHO_READ:
        if name not in got:
            out.append((name, "type %s" % kind, "no such field"))
        elif got[name][1] != kind:
            out.append((name, "type %s" % kind, "type %s" % got[name][1]))
    return out


class Report:
    def __init__(self):
        self.failures = []
        self.known = []
        self.known_seen = set()
        self.checked = 0
        self.layouts_seen = set()

    def table(self, path, where):
        stem = os.path.splitext(os.path.basename(path))[0].upper()
        fields, problems = read_fields(path)
        self.checked += 1
        for p in problems:
            self.failures.append("%s: %s (%s)" % (stem, p, where))
        if stem == "TACHO":
            layout, diffs = "TACHO", check_tacho(fields)
        else:
            layout = layout_of(stem)
            if layout is None:
                self.failures.append("%s: not a documented table (%s)" % (stem, where))
                return
            diffs = compare(layout, fields)
        self.layouts_seen.add(layout)
        for field, want, got in diffs:
            line = "%s.%s: expected %s, found %s (%s%s)" % (
                stem, field, want, got, where, "" if layout == stem else ", %s layout" % layout)
            if (layout, field) in KNOWN_MISMATCHES:
                self.known_seen.add((layout, field))
                self.known.append(line)
            else:
                self.failures.append(line)

    def folder(self, root, where):
        for dirpath, dirnames, filenames in os.walk(root):
            dirnames.sort()
            for name in sorted(filenames):
                if name.upper().endswith(".DBF"):
                    rel = os.path.relpath(os.path.join(dirpath, name), root)
                    self.table(os.path.join(dirpath, name), "%s %s" % (where, rel))


def first_start(tbk, base):
    """A first start in no-link mode: club name, the welcome note, then QUIT from the main menu."""
    folder = os.path.join(base, "C", "CLUB")
    os.makedirs(folder)
    env = {k: v for k, v in os.environ.items() if not k.startswith("TBK_")}
    env.update(HOME=base, XDG_CONFIG_HOME=base, TBK_DRIVE_C=os.path.join(base, "C"),
               TBK_SOUND="off", TBK_NOW="2023-08-15T10:30", TBK_HEADLESS="1",
               TBK_SCREEN=os.path.join(base, "screen.txt"),
               TBK_KEYS=CLUB + "{ENTER}{ENTER}{ESC}{ENTER}{ENTER}")
    r = subprocess.run([tbk, "/F"], cwd=folder, env=env, capture_output=True, text=True,
                       timeout=120)
    if r.returncode != 0:
        screen = open(env["TBK_SCREEN"]).read() if os.path.exists(env["TBK_SCREEN"]) else ""
        sys.stderr.write("FAILED: the first start ended with status %d\n%s%s\n%s"
                         % (r.returncode, r.stdout, r.stderr, screen))
        sys.exit(1)
    return folder


def launch_point(lp, base):
    """A new link with a flying day on one medium, a small demonstration club on another."""
    env = dict(os.environ, TBK_NOW="2023-08-15T10:30")
    link, demo = os.path.join(base, "LINK"), os.path.join(base, "DEMO")
    for args in (["new-link", link, "--club", CLUB, "--members", "8", "--date", "2023-08-01"],
                 ["day", link, "--date", "2023-08-05", "--flights", "12"],
                 ["demo", demo, "--club", CLUB, "--members", "10", "--until", "2023-08-10"]):
        r = subprocess.run([lp, *args], env=env, capture_output=True, text=True, timeout=120)
        if r.returncode != 0:
            sys.stderr.write("FAILED: launchpoint %s ended with status %d\n%s%s"
                             % (args[0], r.returncode, r.stdout, r.stderr))
            sys.exit(1)
    return link, demo


def main():
    tbk, lp = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    base = tempfile.mkdtemp(prefix="tbk-layout-")
    report = Report()
    folder = first_start(tbk, base)
    link, demo = launch_point(lp, base)
    report.folder(folder, "program folder")
    report.folder(link, "link medium")
    report.folder(demo, "demo medium")

    # A layout that no file showed would pass unchecked (LINE.DBF only exists while a report
    # is viewed).
    for layout in sorted((set(LAYOUTS) | {"TACHO"}) - report.layouts_seen - {"LINE"}):
        report.failures.append("%s: no file with this layout was written" % layout)
    for layout, field in sorted(KNOWN_MISMATCHES - report.known_seen):
        report.failures.append("%s.%s: listed in KNOWN_MISMATCHES but matches"
                               % (layout, field))
    for line in report.known:
        print("known: " + line)
    for line in report.failures:
        print(line)
    if report.failures:
        print("FAILED: %d difference(s) in %d tables; the files are kept in %s"
              % (len(report.failures), report.checked, base))
        return 1
    shutil.rmtree(base, ignore_errors=True)
    print("%d tables match their documented layouts" % report.checked)
    return 0


if __name__ == "__main__":
    sys.exit(main())
