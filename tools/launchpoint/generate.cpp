/*
 * Invents the club that the simulation runs on: its tariff, aircraft, members and visitors. The
 * tariff is fixed, while the rest is drawn from the Rng the caller passes, so the seed and the
 * order of the draws shape the result. Members live in lp.members and are found through
 * lp.by_name, which maps the padded name to an index; both must be extended together. The tariff
 * and the club fleet have to be in place before members are added, because those functions read
 * them.
 */
#include "generate.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

#include "civil_date.h"

namespace tbk::launchpoint {

namespace {

// Names are picked from these lists at random, so adding, removing or moving one changes the
// members that a given seed produces.
const std::vector<std::string> kSurnames = {
    "SMITH",    "JONES",    "TAYLOR",   "BROWN",  "WILLIAMS", "WILSON",    "JOHNSON",  "DAVIES",
    "ROBINSON", "WRIGHT",   "THOMPSON", "EVANS",  "WALKER",   "WHITE",     "ROBERTS",  "GREEN",
    "HALL",     "WOOD",     "JACKSON",  "CLARKE", "PATEL",    "KHAN",      "LEWIS",    "JAMES",
    "PHILLIPS", "MASON",    "MITCHELL", "ROSE",   "DAVIS",    "RODRIGUEZ", "COX",      "ALEXANDER",
    "MORGAN",   "MOORE",    "MARTIN",   "PRICE",  "BELL",     "KING",      "COOPER",   "BAKER",
    "HARRIS",   "WARD",     "TURNER",   "HILL",   "COOK",     "MORRIS",    "EDWARDS",  "HUGHES",
    "WATSON",   "CLARK",    "YOUNG",    "ALLEN",  "ANDERSON", "SCOTT",     "KELLY",    "MURPHY",
    "LEE",      "CAMPBELL", "STEWART",  "PARKER", "BENNETT",  "GRIFFITHS", "RICHARDS", "MCDONALD",
    "MCKENZIE", "FOSTER",   "GRAY",     "SHAW",   "HUNT",     "LLOYD",     "ELLIS",    "POWELL",
    "CHAPMAN",  "WEBB",     "ROGERS",   "GIBSON", "PALMER",   "MARSHALL",  "HOLMES",   "MILLS",
    "OWEN",     "KNIGHT",   "BUTLER",   "BARNES", "FISHER",   "HENDERSON", "FLETCHER", "HART",
    "DIXON",    "HOWARD",   "PEARSON",  "BAILEY", "RUSSELL",  "GRAHAM",    "SIMPSON",  "STEVENS",
    "PAYNE",    "DUNCAN",   "FORD",     "HAYES",  "REID",     "ATKINSON",  "BURTON",   "WELLS",
    "GARDNER",  "HOLLAND",  "OLIVER",   "CARTER", "FRANCIS",  "ARMSTRONG", "BARKER",   "MOSS",
    "SUTTON",   "NICHOLS",  "WEST",     "SHARP",  "LAMB",     "BOYD",      "PIKE",     "FROST",
    "DRAKE",    "HOOD",     "QUINN",    "NASH",   "DAY",      "PAGE",      "LANE",     "HOPE"};

const std::vector<std::string> kForenames = {
    "JOHN",   "DAVID",  "PETER",  "MICHAEL", "PAUL",  "ANDREW", "JAMES",  "RICHARD", "MARK",
    "STEVE",  "ROBERT", "CHRIS",  "IAN",     "TONY",  "SIMON",  "GRAHAM", "MARTIN",  "ALAN",
    "KEITH",  "COLIN",  "BRIAN",  "NEIL",    "TOM",   "BEN",    "SAM",    "JACK",    "HARRY",
    "OLIVER", "GEORGE", "MAX",    "LUKE",    "ADAM",  "DAN",    "MATT",   "JOE",     "ED",
    "NICK",   "PHIL",   "ROGER",  "DEREK",   "FRED",  "BILL",   "MARY",   "SARAH",   "JANE",
    "SUSAN",  "HELEN",  "ANNE",   "CLAIRE",  "EMMA",  "KATE",   "LUCY",   "RUTH",    "AMY",
    "JO",     "LIZ",    "FIONA",  "ALICE",   "GRACE", "SOPHIE", "HANNAH", "CHLOE",   "EMILY",
    "ZOE",    "ANNA",   "MEGAN",  "LAURA",   "BETH",  "ELLA",   "ROSE",   "ISLA",    "MAYA",
    "LEAH",   "RAJ",    "AMIT",   "PRIYA",   "OMAR",  "YUSUF",  "SEAN",   "LIAM",    "RHYS",
    "OWAIN",  "ANGUS",  "HAMISH", "CARYS",   "NIAMH", "ERIN",   "JULES",  "KIM",     "TERRY",
    "ALEX",   "JAMIE",  "ROBIN",  "LEE",     "VIC",   "HUGH",   "KARL"};

const std::vector<std::string> kStreets = {
    "High",   "Church",   "Station", "Mill",   "School", "Park",   "Victoria", "Green",
    "Manor",  "Kings",    "Queens",  "New",    "Main",   "Chapel", "Windmill", "Orchard",
    "Meadow", "Ridgeway", "Beacon",  "Hangar", "Downs",  "Vale",   "Forge",    "Brook"};
const std::vector<std::string> kStreetKinds = {"Street", "Road", "Lane",  "Close",
                                               "Avenue", "Way",  "Drive", "Crescent"};
const std::vector<std::string> kTowns = {
    "Ashbury",   "Brockley",  "Cranfield", "Dunmore",   "Eastwick",    "Fairford",   "Glenholm",
    "Hatherley", "Ivybridge", "Kingsmead", "Longridge", "Marlow Vale", "Northfield", "Oakhampton",
    "Pendle",    "Redhill",   "Stanton",   "Thornbury", "Upwood",      "Westerham"};
const std::vector<std::string> kCounties = {"Oxfordshire",     "Wiltshire", "Berkshire",
                                            "Gloucestershire", "Hampshire", "Somerset",
                                            "Lincolnshire",    "Yorkshire", "Shropshire"};
// Domains reserved for examples, so an invented address reaches no real mailbox.
const std::vector<std::string> kDomains = {"example.com", "example.org", "example.net"};

// The club fleet goes through this list and the next in order, starting again at the end, so the
// first types are the ones a small club gets.
const std::vector<std::string> kTwoSeaters = {"ASK21",      "ASK13",           "PUCHACZ",
                                              "DUO DISCUS", "GROB TWIN ASTIR", "DG1000"};
const std::vector<std::string> kSingleSeaters = {"ASK23",    "JUNIOR", "DISCUS", "ASW19",
                                                 "ASTIR CS", "K8",     "LS4",    "PEGASE"};
const std::vector<std::string> kPrivateTypes = {"LS8",    "DISCUS 2", "ASW27",      "VENTUS 2",
                                                "LS6",    "ASG29",    "STD CIRRUS", "LIBELLE",
                                                "PEGASE", "ASW20",    "DG808",      "JS3"};

// Whole pounds and pence.
constexpr Pence gbp(int pounds, int pence = 0) { return pounds * 100L + pence; }

// Draws three letters until the set accepts them, and records them in it at once. There are 26 *
// 26 * 26 = 17576 combinations, and the loop needs at least one of them to be free.
std::string unique_reg(Rng& rng, std::set<std::string>& used) {
  for (;;) {
    std::string r;
    for (int i = 0; i < 3; ++i) r += static_cast<char>('A' + rng.range(0, 25));
    if (used.insert(r).second) return r;
  }
}

std::set<std::string> regs_in_use(const Tariff& t) {
  std::set<std::string> s;
  for (const auto& a : t.aircraft) s.insert(a.reg);
  return s;
}

// The first 51 tries use a full forename; after that an initial and a number, as in SMITH,J42,
// widen the choice so that a large club still finds free names. The name is not recorded here: the
// caller must put it in by_name before asking for another.
std::string unique_name(Rng& rng, const LaunchPoint& lp) {
  for (int tries = 0;; ++tries) {
    std::string n = rng.pick(kSurnames) + "," + rng.pick(kForenames);
    if (tries > 50)
      n = rng.pick(kSurnames) + "," + rng.pick(kForenames).substr(0, 1) +
          std::to_string(rng.range(1, 99));
    // Padded before the lookup because by_name is keyed by padded names; the bare text would not
    // match and duplicates would get through.
    n = pad(n, 15);
    if (!lp.by_name.count(n)) return n;
  }
}

// Street, town, county and postcode into the first four lines.
void fill_address(std::array<std::string, 5>& addr, Rng& rng) {
  addr[0] = fmt::format("{} {} {}", rng.range(1, 180), rng.pick(kStreets), rng.pick(kStreetKinds));
  addr[1] = rng.pick(kTowns);
  addr[2] = rng.pick(kCounties);
  addr[3] = fmt::format("{}{}{} {}{}{}", static_cast<char>('A' + rng.range(0, 25)),
                        static_cast<char>('A' + rng.range(0, 25)), rng.range(1, 29),
                        rng.range(1, 9), static_cast<char>('A' + rng.range(0, 25)),
                        static_cast<char>('A' + rng.range(0, 25)));
}

// Expects m.name to be set already as SURNAME,FORENAME, since the e-mail address is made from its
// two halves.
void fill_contact(Member& m, Rng& rng) {
  const std::string sur = trim(m.name.substr(0, m.name.find(',')));
  const std::string fore = trim(m.name.substr(m.name.find(',') + 1));
  fill_address(m.addr, rng);
  // Members have no fifth address line; treasurer_address uses that line for a telephone number.
  m.addr[4].clear();
  // Numbers from the ranges set aside for drama, so none reaches a real line.
  m.phone = rng.chance(500) ? fmt::format("01632 960{:03}", rng.range(0, 999))
                            : fmt::format("07700 900{:03}", rng.range(0, 999));
  std::string mail;
  for (char c : fore + "." + sur) mail += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  m.email = fmt::format("{}{}@{}", mail, rng.range(1, 99), rng.pick(kDomains));
}

}  // namespace

// Gives -1 when no slot has the code, so the result must be checked before it is used as an index.
int class_slot(const Tariff& t, char code) {
  for (int i = 0; i < 20; ++i)
    if (t.classes[i].code == code) return i;
  return -1;
}

// Both sides are trimmed, so a type padded to a fixed width still matches the plain name. -1 means
// no such launch type.
int launch_slot(const Tariff& t, const std::string& type) {
  for (int i = 0; i < 20; ++i)
    if (trim(t.launches[i].type) == trim(type)) return i;
  return -1;
}

// Fills all 20 class slots with codes first, then overwrites the seven in use. The helpers set
// common values, and the lines after each call change what differs for that class, so they must
// stay after it.
Tariff starting_tariff(const std::string& club) {
  Tariff t;
  for (int i = 0; i < 20; ++i) {
    // The slots get the codes A to T in order, which is why the class weights in add_members can
    // be listed by slot.
    t.classes[i].code = static_cast<char>('A' + i);
    t.classes[i].list = false;
  }
  // The order matters: the six fees given to each class below follow these launch types by
  // position, so the first is for WINCH and the last for SLMG.
  const char* types[] = {"WINCH", "A/T 1500", "A/T 2000", "A/T 2500", "A/T 3000", "SLMG"};
  for (int i = 0; i < 6; ++i) {
    t.launches[i].type = types[i];
    t.launches[i].aerotow = i >= 1 && i <= 4;
  }
  auto club_class = [&](int slot, const char* name, Pence year1, Pence annual,
                        std::array<Pence, 6> fees) {
    MemberClass& c = t.classes[slot];
    c.name = name;
    c.kind = 1;
    c.join_fee = gbp(50);
    c.year1 = year1;
    c.annual = annual;
    c.ren_month = 1;
    // The first-year fee shrinks by a twelfth for each month gone, rounded down to whole pounds.
    // For 280.00 in June, m is 5: 28000 * 7 / 12 is 16333, which becomes 16300.
    for (int m = 0; m < 12; ++m) c.month_fee[m] = year1 * (12 - m) / 12 / 100 * 100;
    std::copy(fees.begin(), fees.end(), c.launch_fee.begin());
    c.list = true;
  };
  // For a temporary class the fee goes into join_fee. mult is the length of the membership in
  // days, which add_visitor adds to the day of arrival.
  auto temp_class = [&](int slot, const char* name, Pence fee, int mult,
                        std::array<Pence, 6> fees) {
    MemberClass& c = t.classes[slot];
    c.name = name;
    c.kind = 2;
    c.join_fee = fee;
    c.period = "Day   ";
    c.prd_mult = mult;
    c.soar = false;
    c.vat = true;
    std::copy(fees.begin(), fees.end(), c.launch_fee.begin());
    c.list = true;
  };
  club_class(0, "FULL", gbp(280), gbp(320),
             {gbp(9, 50), gbp(30), gbp(35), gbp(40), gbp(45), gbp(5)});
  t.classes[0].offpeak = true;
  t.classes[0].op_launch = 90;
  t.classes[0].op_soar = 90;
  temp_class(1, "TRIAL", gbp(10), 1, {gbp(45), gbp(95), gbp(110), gbp(125), gbp(140), gbp(90)});
  t.classes[1].party = true;
  // add_visitor gives this status to the visitors it creates in the class.
  t.classes[1].status = 2;
  club_class(2, "RECIP", 0, 0, {gbp(11), gbp(34), gbp(39), gbp(44), gbp(49), gbp(6)});
  // club_class has just set the joining fee to 50.00, so it is cleared again here.
  t.classes[2].join_fee = 0;
  temp_class(3, "BGA-DAY", gbp(12), 1, {gbp(12), gbp(35), gbp(40), gbp(45), gbp(50), gbp(6)});
  t.classes[3].list = false;
  t.classes[3].ltype = true;
  t.classes[3].soar = true;
  club_class(4, "JUNIOR", gbp(120), gbp(140), {gbp(6), gbp(24), gbp(28), gbp(32), gbp(36), gbp(4)});
  t.classes[4].discount = 50;
  // Only the four aerotow types get the 10, at index 4, the slot that JUNIOR holds; WINCH and SLMG
  // are left out.
  for (int l = 1; l <= 4; ++l) t.launches[l].free_mins[4] = 10;
  temp_class(5, "COURSE", gbp(295), 7, {gbp(8), gbp(30), gbp(35), gbp(40), gbp(45), gbp(5)});
  club_class(6, "FAMILY", gbp(190), gbp(220),
             {gbp(9, 50), gbp(30), gbp(35), gbp(40), gbp(45), gbp(5)});

  // l and s are given as whole numbers and stored times 100, so 50 becomes 5000.
  auto exc = [&](const char* d, int l, int s, bool l1, bool l2, bool l3, bool l4) {
    t.exceptions.push_back({d, l * 100, s * 100, l1, l2, l3, l4});
  };
  exc("Normal pricing", 100, 100, false, true, false, true);
  exc("Free soaring", 100, 0, false, true, false, false);
  exc("P1 to pay", 100, 100, true, true, false, false);
  exc("Free flight", 0, 0, false, true, false, false);
  exc("Overwrite fees", 0, 0, false, true, true, false);
  exc("Check flight", 0, 0, false, false, false, false);
  exc("Half price soaring", 100, 50, false, false, false, false);
  while (t.exceptions.size() < 25) t.exceptions.push_back({});

  // end_of_day looks for the name Coffee to sell several at once; under another name it would be
  // sold singly.
  t.items = {{"Logbook", gbp(7, 50), false, true},   {"Barograph hire", gbp(5), false, false},
             {"Retrieve fee", gbp(25), true, true},  {"Coffee", gbp(1, 50), false, true},
             {"Club T-shirt", gbp(15), false, true}, {"Map 1:500000", gbp(16, 99), false, false}};

  t.params.club = club;
  // In hundredths of a percent: 2000 is 20.00%.
  t.params.vat_rate100 = 2000;
  t.params.soar_base = 1;
  t.params.priv_lnch = 10;
  t.params.priv_winch_only = true;
  t.params.lvat = true;
  t.params.fine = gbp(5);
  // take_payment adds this 0.50 to cheques below chq_min, and a surcharge of 0 would switch that
  // off.
  t.params.surcharge = gbp(0, 50);
  t.params.chq_min = gbp(10);
  return t;
}

std::array<std::string, 5> treasurer_address(Rng& rng) {
  std::array<std::string, 5> addr;
  fill_address(addr, rng);
  addr[4] = fmt::format("01632 960{:03}", rng.range(0, 999));  // a number set aside for drama
  return addr;
}

std::vector<Aircraft> club_fleet(Rng& rng, int members, long day) {
  std::vector<Aircraft> fleet;
  std::set<std::string> used;
  // The returned reference points into the vector and may dangle after the next add, so each loop
  // below finishes with its aircraft before adding another.
  auto add = [&](std::string type, char desc) -> Aircraft& {
    Aircraft a;
    a.reg = unique_reg(rng, used);
    a.type = std::move(type);
    a.desc = desc;
    a.added = day;
    fleet.push_back(a);
    return fleet.back();
  };
  // One of each kind for every 40 members, but at least two: 60 members get 2 and 2, and 200 get 5
  // and 5.
  const int two = std::max(2, members / 40), one = std::max(2, members / 40);
  for (int i = 0; i < two; ++i) {
    Aircraft& a = add(kTwoSeaters[i % kTwoSeaters.size()], 'B');
    a.period = {60, 60, 0};
    a.rate = {35, 25, 15};
    if (i % 2 == 1) {  // separate solo rates on every other two-seater
      a.dual_rate = true;
      a.dperiod = {60, 60, 0};
      a.drate = {30, 20, 10};
    }
  }
  for (int i = 0; i < one; ++i) {
    Aircraft& a = add(kSingleSeaters[i % kSingleSeaters.size()], 'A');
    // The required status runs through 5, 6, 7 and 8 and then repeats, so the single-seaters are
    // not all open to the same pilots.
    a.pil_stat = 5 + i % 4;
    a.period = {60, 60, 0};
    a.rate = {30, 20, 10};
  }
  for (int i = 0; i < std::max(1, members / 300); ++i) {
    Aircraft& a = add("SF25C FALKE", 'C');
    a.tacho_rate = gbp(60);
    a.hob_se = true;
    a.fixed_slmg_fee = true;
  }
  // At least one tug, and one for every 250 members, alternating from PAWNEE: 500 members get one
  // of each type.
  for (int i = 0; i < std::max(1, members / 250); ++i) add(i % 2 ? "ROBIN DR400" : "PAWNEE", 'T');
  return fleet;
}

void add_members(LaunchPoint& lp, Rng& rng, int n, long day) {
  const auto today = civil_from_days(day);
  // Read once at the start and extended by unique_reg, so members' gliders clash neither with the
  // club fleet nor with each other.
  std::set<std::string> regs = regs_in_use(lp.tariff);
  // The weights add up to 100. B, D and F are temporary classes and have weight 0, so no regular
  // member is put in them.
  const std::vector<int> class_weights = {70, 0, 5, 0, 15, 0, 10};  // by slot A..G
  for (int i = 0; i < n; ++i) {
    Member m;
    m.name = unique_name(rng, lp);
    m.memb_code = static_cast<char>('A' + rng.pick_weighted(class_weights));
    // The position is the status itself, so members get a status from 3 to 12, with 3 the
    // likeliest at 25 in 100.
    const std::vector<int> status_weights = {0, 0, 0, 25, 10, 8, 10, 12, 15, 5, 3, 5, 7};
    m.pil_stat = static_cast<int>(rng.pick_weighted(status_weights));
    // Juniors drawn above 8 are set back to 4, as they are at most 21 years old.
    if (m.memb_code == 'E' && m.pil_stat > 8) m.pil_stat = 4;
    // Numbers follow the size of the list, so the member added after 60 others becomes 00061.
    m.number = fmt::format("{:05}", static_cast<long>(lp.members.size()) + 1);
    const int age = m.memb_code == 'E' ? static_cast<int>(rng.range(14, 21))
                                       : static_cast<int>(rng.range(22, 80));
    // Days stop at 28 so that the date exists in whichever month is drawn.
    m.dob = days_from_civil(
        {today.y - age, static_cast<int>(rng.range(1, 12)), static_cast<int>(rng.range(1, 28))});
    // Memberships run to 1 January of the next year; end_of_day charges the renewal when the
    // member next flies on or after that date.
    m.expires = days_from_civil({today.y + 1, 1, 1});
    m.keeper = rng.chance(400) ? 1 : 0;
    fill_contact(m, rng);
    // Only experienced members outside the junior class may own a glider. It joins the tariff's
    // aircraft list beside the club's own, and the member keeps its type and registration as text.
    if (m.pil_stat >= 7 && m.memb_code != 'E' && rng.chance(150)) {
      Aircraft a;
      a.reg = unique_reg(rng, regs);
      a.type = rng.pick(kPrivateTypes);
      a.desc = rng.chance(850) ? 'E' : 'F';
      a.pil_stat = 99;
      a.added = day;
      lp.tariff.aircraft.push_back(a);
      m.owns = pad(a.type + " " + a.reg, 20);
    }
    // The size before the push is the index the new member will have, so this line must come
    // first. The next unique_name call also relies on the entry.
    lp.by_name.emplace(m.name, lp.members.size());
    lp.members.push_back(m);
  }
}

std::size_t add_visitor(LaunchPoint& lp, Rng& rng, long day, char class_code) {
  Member m;
  m.name = unique_name(rng, lp);
  m.memb_code = class_code;
  const int slot = class_slot(lp.tariff, class_code);
  // The class decides the visitor's status; a class without one, or an unknown code, gives 2.
  m.pil_stat = slot >= 0 && lp.tariff.classes[slot].status > 0 ? lp.tariff.classes[slot].status : 2;
  // The counter itself keeps growing and only its last five digits are shown, so V00001 comes
  // round again after 100000 visitors.
  m.number = fmt::format("V{:05}", ++lp.counters.visitor % 100000);
  const int mult = slot >= 0 ? std::max(1, lp.tariff.classes[slot].prd_mult) : 1;
  // At least one day: a one-day class taken on day 100 expires on 101, and COURSE with 7 on 107.
  m.expires = day + mult;
  const auto c = civil_from_days(day);
  m.dob = days_from_civil({c.y - static_cast<int>(rng.range(16, 70)),
                           static_cast<int>(rng.range(1, 12)), static_cast<int>(rng.range(1, 28))});
  fill_contact(m, rng);
  lp.by_name.emplace(m.name, lp.members.size());
  lp.members.push_back(m);
  // An index is returned because it stays right when more members are appended.
  return lp.members.size() - 1;
}

}  // namespace tbk::launchpoint
