// The launch point's picture of its club: the tariff it prices from, its members, and what it
// has recorded (flights, ledger copy, receipts, sales, duty log, engine readings, memos).
// Plain data; money is whole pence.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tbk::launchpoint {

using Pence = std::int64_t;
constexpr long kNoDate = -1000000;  // an empty D field

// One L_FEE slot.
struct MemberClass {
  char code = 'A';
  std::string name;  // MEMBER; blank = free slot
  int kind = 1;      // N_TYPE: 1 club, 2 temporary
  Pence join_fee = 0, year1 = 0, annual = 0;
  std::array<Pence, 12> month_fee{};
  int ren_month = 0;
  std::string period = "Year  ";
  int prd_mult = 1;
  std::array<Pence, 20> launch_fee{};  // F1 ... F20
  bool soar = true, vat = false;
  int discount = 0;  // DISCNT, percent off soaring
  bool offpeak = false;
  int op_launch = 100, op_soar = 100;
  int status = 0;
  bool list = true, party = false, ltype = false, parentpay = false, forceproxy = false;
  bool nonflying = false, contact = false, model = false;
  std::string ratetwo, ratename;
  bool used() const { return name.find_first_not_of(' ') != std::string::npos; }
};

// One LAUNCH slot.
struct LaunchType {
  std::string type;  // blank = free slot
  bool aerotow = false;
  std::array<int, 20> free_mins{};  // FREEM_01 ... FREEM_20, by class slot
  bool used() const { return type.find_first_not_of(' ') != std::string::npos; }
};

// One EXCEP entry; percentages in hundredths of a per cent (N 6.2).
struct FeeException {
  std::string details;
  int launch_pct100 = 0, soar_pct100 = 0;
  bool l1 = false, l2 = false, l3 = false, l4 = false;
};

struct Aircraft {
  std::string reg;   // G_NUM
  std::string type;  // G_TYPE
  char desc = 'A';
  int pil_stat = 4;
  std::array<int, 3> period{}, rate{};    // first set (flown dual when DUAL_RATE)
  std::array<int, 3> dperiod{}, drate{};  // second set (flown solo when DUAL_RATE)
  bool dual_rate = false;
  Pence tacho_rate = 0;  // SLMGTACHO, per tacho unit
  bool hob_se = false, fixed_slmg_fee = true;
  long added = kNoDate;
  bool is_private() const { return desc == 'E' || desc == 'F' || desc == 'G' || desc == 'H'; }
  bool is_motor() const { return desc == 'C' || desc == 'D' || desc == 'G' || desc == 'H'; }
  bool is_tug() const { return desc == 'T'; }
  bool two_seat() const { return desc == 'B' || desc == 'C' || desc == 'F' || desc == 'H'; }
};

struct Item {
  std::string name;
  Pence unit_cost = 0;
  bool ask_regn = false, vatable = false;
};

// The parameter record's fields the launch point uses.
struct Params {
  std::string club;
  int vat_rate100 = 2000;  // TAX, hundredths of a per cent
  int soar_base = 1;       // minutes per soaring unit
  int priv_lnch = 0;       // percent increase for private gliders
  bool priv_winch_only = false;
  bool lvat = true;
  Pence fine = 0, surcharge = 0, chq_min = 0;
  bool pay_exact = false, no_pay = false;
  std::array<std::string, 5> addr;  // the treasurer's address: four lines and a telephone
};

struct Tariff {
  std::array<MemberClass, 20> classes;
  std::array<LaunchType, 20> launches;
  std::vector<FeeException> exceptions;  // 25 entries
  std::vector<Item> items;
  std::vector<Aircraft> aircraft;
  Params params;
};

// One PILOTS record.
struct Member {
  std::string name;  // SURNAME,FORENAMES, 15
  int pil_stat = 4;
  char memb_code = 'A';
  std::string owns;
  long expires = kNoDate;
  bool cur_memb = true;
  std::string number;
  long dob = kNoDate;
  std::array<std::string, 5> addr;
  std::string phone, email;
  long last_p1 = kNoDate, last_p2 = kNoDate;
  int keeper = 0;  // 1: does logkeeping duties
  bool zero_acc = false, non_memb = false;
  bool instructor() const { return pil_stat >= 11 && pil_stat <= 12; }
};

// One C_LOG record.
struct Flight {
  long date = kNoDate;
  std::string glider, p1, p2, cls, up, dn, launch, tug;
  Pence lf = 0, sf = 0, tax = 0;
  std::string details;
  char paid = ' ';
  bool done = true;
  std::string who_pays, keeper;
  int kms = 0;
  std::string acv;
};

// One ACC record.
struct Entry {
  long date = kNoDate;
  std::string name;
  Pence debit = 0, d_tax = 0, credit = 0, c_tax = 0;
  std::string details;
  char how_paid = ' ', code = ' ', entry_id = 'L';
  long seconds = 0;
  // Written marked deleted (a logkeeper's mistake struck out). Never read back: a marked record
  // is no entry.
  bool deleted = false;
  // Whether it is in the balance: not when archived, struck out, or "T" (started on the field
  // and not yet confirmed, the launch point's own).
  bool counts() const { return !deleted && entry_id != 'D' && entry_id != 'T'; }
  friend bool operator==(const Entry&, const Entry&) = default;
};

// One Q_LST record; for a voucher AMOUNT holds the voucher number.
struct Receipt {
  long date = kNoDate;
  std::string name;
  Pence amount = 0;
  long chk_num = 0;
  char code = 'S';
  std::string audit;
};

struct Duty {
  std::string name, login, logoff;
  long date = kNoDate;
};

struct Sale {
  long date = kNoDate;
  std::string name, item, a_craft;
  int qty100 = 100;
  Pence amount = 0;
  char how_paid = 'S';
  Pence tax = 0;
  std::string invoice;
};

struct TachoReading {
  long date = kNoDate;
  std::string glider, p1, p2, up, dn;
  long start100 = 0, end100 = 0;  // hundredths of a tacho unit
  std::string time;
};

struct Memo {
  std::string file;  // e.g. OGGSFRED.MLT
  std::string text;  // CP437, lines ended by CR LF
};

// Running numbers that continue from one day to the next.
struct Counters {
  long stamp = 0;  // entry stamp counter, as the treasurer's program keeps one
  long voucher = 1000;
  long cheque = 100000;
  long invoice = 1;
  long visitor = 0;
};

struct LaunchPoint {
  Tariff tariff;
  std::vector<Member> members;
  std::vector<Entry> ledger;
  std::map<long, std::vector<Flight>> months;  // keyed by year*100+month
  std::vector<Receipt> receipts;
  std::vector<Duty> duties;
  std::vector<Sale> sales;
  std::vector<TachoReading> tacho;
  std::vector<Memo> memos;  // written to the medium, not yet collected
  Counters counters;
  std::uint64_t seed = 1;
  long last_day = kNoDate;

  // Derived look-ups, rebuilt by reindex() after loading: members by name, balances of the
  // ledger copy (credits minus debits of entries not archived), engine meters by aircraft.
  std::map<std::string, std::size_t> by_name;
  std::map<std::string, Pence> balance;
  std::map<std::string, long> meter100;
};

void reindex(LaunchPoint& lp);
void post(LaunchPoint& lp, const Entry& e);  // appends to the ledger copy and the balances

long month_key(long day);
// TWIST: "FRED BLOGGS" for BLOGGS,FRED.
std::string twist(const std::string& name);
std::string pad(std::string s, std::size_t width);
std::string trim(const std::string& s);

}  // namespace tbk::launchpoint
