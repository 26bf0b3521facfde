/*
 * Makes up one day of flying and writes it into the LaunchPoint: flight log, duties, ledger,
 * receipts and engine readings. simulate_day settles the number of flights, the people present and
 * the aircraft, then draws each flight, has price_flight charge it and books the result, and
 * end_of_day closes the day. The choices come from generators seeded by the plan, so adding or
 * reordering a draw shifts those that follow.
 */
#include "simulate.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>

#include "civil_date.h"
#include "day_parts.h"
#include "generate.h"
#include "pricing.h"

namespace tbk::launchpoint {

using day_parts::add_entry;
using day_parts::Day;
using day_parts::end_of_day;
using day_parts::take_payment;

namespace {

std::string hhmm(int minute) { return fmt::format("{:02}{:02}", minute / 60, minute % 60); }
std::string hh_mm(int minute) { return fmt::format("{:02}:{:02}", minute / 60, minute % 60); }

// Also true for a member whose membership ran out less than 400 days ago, so recently lapsed
// members still turn up and fly.
bool is_club_member(const LaunchPoint& lp, const Member& m, long date) {
  const int slot = class_slot(lp.tariff, m.memb_code);
  if (slot < 0 || m.non_memb) return false;
  const MemberClass& c = lp.tariff.classes[slot];
  return c.used() && c.kind == 1 && (m.expires == kNoDate || m.expires + 400 > date);
}

// Returns the first exception whose trimmed text matches exactly, or -1; callers then charge the
// normal price.
int find_exception(const Tariff& t, const char* name) {
  for (std::size_t i = 0; i < t.exceptions.size(); ++i)
    if (trim(t.exceptions[i].details) == name) return static_cast<int>(i);
  return -1;
}

// The order matters: simulate_day casts an index into its weight list w to a Kind, so a new value
// needs a weight at the same place.
enum class Kind {
  Training,
  SoloSingle,
  SoloTwo,
  Private,
  Trial,
  DayVisitor,
  Motor,
  Mutual,
  Course
};

char visitor_method(Rng& rng) {
  const std::vector<int> w = {40, 15, 5, 40};  // cash, cheque, IOU, voucher
  return "SQDV"[rng.pick_weighted(w)];
}

char member_method(Rng& rng) {
  const std::vector<int> w = {85, 10, 5};  // on account, cash, cheque
  return " SQ"[rng.pick_weighted(w)];
}

// The base range is 4 to 9 minutes, or 12 to 35 after an aerotow. On days of quality 1 or 2 the
// upper end may rise, and on quality 2 a non-training flight may become a long one of 60 to 330
// minutes.
int flight_minutes(Day& d, bool aerotow, bool training) {
  Rng& r = d.rng;
  int lo = aerotow ? 12 : 4, hi = aerotow ? 35 : 9;
  if (d.quality >= 1 && r.chance(training ? 150 : 350)) hi = aerotow ? 90 : 40;
  if (d.quality == 2 && !training && r.chance(300)) {
    lo = 60;
    hi = 330;
  }
  return static_cast<int>(r.range(lo, hi));
}

// The floor of 4 opens aircraft with pil_stat up to 4 to everyone. Returns nullptr when none
// qualifies, so callers must test the result.
const Aircraft* pick_aircraft(Day& d, const std::vector<const Aircraft*>& pool, int status) {
  std::vector<const Aircraft*> ok;
  for (const Aircraft* a : pool)
    if (a->pil_stat <= std::max(status, 4)) ok.push_back(a);
  if (ok.empty()) return nullptr;
  return d.rng.pick(ok);
}

}  // namespace

// Adds a counter running from 0 to 13598 to the minute's seconds since midnight. The latest
// minute, 1439, gives at most 86340 + 13598 = 99938, so within a day the stamp has at most five
// digits and the modulo changes nothing.
long next_stamp(Counters& c, int minute_of_day) {
  c.stamp = c.stamp + 1 >= 13599 ? 0 : c.stamp + 1;
  return (static_cast<long>(minute_of_day) * 60 + c.stamp) % 100000;
}

// Returns 0 on a day without flying, otherwise a number scaled to club size. With 80 club members
// on a summer weekend the base is 20 and the result 14 to 27; on a winter Wednesday the base
// shrinks to 8, then 4, giving 2 to 6.
int usual_flights(const LaunchPoint& lp, long date, Rng& rng) {
  int club = 0;
  for (const auto& m : lp.members)
    if (is_club_member(lp, m, date)) ++club;
  const auto c = civil_from_days(date);
  const bool summer = c.m >= 4 && c.m <= 9;
  const int wd = weekday(date);
  const bool weekend = wd == 0 || wd == 6;
  int per_mille;
  if (weekend)
    per_mille = summer ? 900 : 700;
  else if (wd == 3)
    per_mille = summer ? 600 : 100;
  else
    per_mille = summer ? 200 : 0;
  if (!rng.chance(per_mille)) return 0;
  int base = std::clamp(club / 4, 6, 150);
  if (!weekend) base = std::max(3, base * 4 / 10);
  if (!summer) base = std::max(3, base * 6 / 10);
  return static_cast<int>(rng.range(std::max(2, base * 7 / 10), base * 13 / 10 + 1));
}

DayRecord simulate_day(LaunchPoint& lp, const DayPlan& plan) {
  Rng rng(plan.seed);
  DayRecord rec;
  rec.date = plan.date;
  auto& month = lp.months[month_key(plan.date)];
  rec.flights_from = month.size();
  rec.entries_from = lp.ledger.size();
  rec.receipts_from = lp.receipts.size();
  rec.sales_from = lp.sales.size();

  const int wd = weekday(plan.date);
  Day d{lp,
        rng,
        plan.date,
        wd >= 1 && wd <= 5,
        static_cast<int>(rng.range(0, 2)),
        {},
        {},
        {},
        {},
        {},
        {},
        {},
        {},
        {},
        {},
        {},
        {}};
  int n = plan.flights;
  // A negative count asks for one to be chosen. The fork keeps these tries, whose number varies,
  // from shifting the main generator.
  if (n < 0) {
    Rng probe = rng.fork("count");
    n = 0;
    for (int i = 0; i < 20 && n == 0; ++i) n = usual_flights(lp, plan.date, probe);
    if (n == 0) n = 4;  // a day asked for is flown, if only a little, even out of season
  }
  Tariff& t = lp.tariff;

  // Who is at the field today.
  std::vector<std::size_t> club;
  for (std::size_t i = 0; i < lp.members.size(); ++i)
    if (is_club_member(lp, lp.members[i], plan.date)) club.push_back(i);
  const std::size_t want = std::min<std::size_t>(club.size(), static_cast<std::size_t>(n) / 2 + 4);
  // Draws without replacement: erasing the chosen index keeps a member from being present twice.
  // With 20 flights, up to 14 people come.
  for (std::size_t k = 0; k < want && !club.empty(); ++k) {
    std::size_t j = static_cast<std::size_t>(rng.range(0, static_cast<long>(club.size()) - 1));
    d.present.push_back(club[j]);
    club.erase(club.begin() + static_cast<long>(j));
  }
  std::sort(d.present.begin(), d.present.end());
  for (std::size_t i : d.present) {
    const Member& m = lp.members[i];
    if (m.instructor()) d.instructors.push_back(i);
    if (m.pil_stat <= 4) d.students.push_back(i);
    if (m.pil_stat >= 5) d.solo.push_back(i);
    // More than three characters, because the Private case takes the last three as a registration.
    if (trim(m.owns).size() > 3) d.owners.push_back(i);
  }
  // The pools point into t.aircraft, so that list must stay unchanged until the day is done. A
  // private aircraft that is not a tug joins no pool and is reached through its owner.
  for (const Aircraft& a : t.aircraft) {
    if (a.is_tug())
      d.tugs.push_back(&a);
    else if (a.is_motor() && !a.is_private())
      d.motors.push_back(&a);
    else if (a.is_private())
      continue;
    else if (a.two_seat())
      d.two_seaters.push_back(&a);
    else
      d.singles.push_back(&a);
  }

  // The duty log: one logkeeper in the morning, another after lunch.
  std::vector<std::size_t> keepers;
  for (std::size_t i : d.present)
    if (lp.members[i].keeper) keepers.push_back(i);
  if (keepers.empty()) keepers = d.present;
  std::string morning, afternoon;
  if (!keepers.empty()) {
    morning = lp.members[rng.pick(keepers)].name;
    afternoon = lp.members[rng.pick(keepers)].name;
    lp.duties.push_back({morning, "09:30", "13:30", plan.date});
    lp.duties.push_back({afternoon, "13:30", "18:30", plan.date});
  }

  const int slot_winch = launch_slot(t, "WINCH");
  const int slot_slmg = launch_slot(t, "SLMG");
  std::vector<int> tow_slots;
  for (int i = 0; i < 20; ++i)
    if (t.launches[i].used() && t.launches[i].aerotow) tow_slots.push_back(i);

  const int first = 10 * 60, last = 17 * 60 + 30;
  // Spreads the take-offs from 10:00 to 17:30. For 20 flights the step is 450 / 20 = 22 minutes,
  // so f = 3 goes up between 11:06 and 11:27.
  const int step = n > 0 ? std::max(1, (last - first) / n) : 60;
  for (int f = 0; f < n; ++f) {
    const int up =
        std::min(first + f * step + static_cast<int>(rng.range(0, std::max(0, step - 1))), 23 * 60);
    // One weight for each Kind, in enum order; those that today's people or aircraft cannot fill
    // are zeroed below, so the picks from the lists find something.
    std::vector<int> w = {30, 25, 10, 10, 3, 1, 4, 5, 1};
    if (d.students.empty() || d.instructors.empty()) w[0] = w[8] = 0;
    if (d.instructors.empty()) w[4] = w[6] = 0;
    if (d.solo.empty()) w[1] = w[2] = w[7] = 0;
    if (d.owners.empty()) w[3] = 0;
    if (d.motors.empty()) w[6] = 0;
    if (d.two_seaters.empty()) w[0] = w[2] = w[4] = w[7] = w[8] = 0;
    if (d.singles.empty()) w[1] = 0;
    auto unused = [&](char code) {
      const int s = class_slot(t, code);
      return s < 0 || !t.classes[s].used() || t.classes[s].kind != 2;
    };
    if (unused('B')) w[4] = 0;
    if (unused('D')) w[5] = 0;
    if (unused('F')) w[8] = 0;
    // Falls back to DayVisitor, index 5. With all weights at zero pick_weighted would return 0,
    // Training, and the picks could meet empty lists.
    if (std::all_of(w.begin(), w.end(), [](int x) { return x == 0; })) w = {0, 0, 0, 0, 0, 1};
    if (d.two_seaters.empty() && d.singles.empty() && d.owners.empty()) break;
    Kind kind = static_cast<Kind>(rng.pick_weighted(w));

    Flight fl;
    fl.date = plan.date;
    fl.keeper = pad(up < 13 * 60 + 30 ? morning : afternoon, 15);
    const Aircraft* ac = nullptr;
    // People are kept as indexes, since add_visitor may grow lp.members and leave references
    // dangling; payer_m is taken after that call for the same reason.
    std::size_t payer = 0, p1 = 0;
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t p2 = kNone;
    char visitor_paid = ' ';
    bool joined = false;
    switch (kind) {
      case Kind::Training:
        p1 = rng.pick(d.students);
        p2 = rng.pick(d.instructors);
        payer = p1;
        ac = pick_aircraft(d, d.two_seaters, 4);
        break;
      case Kind::SoloSingle:
        p1 = payer = rng.pick(d.solo);
        ac = pick_aircraft(d, d.singles, lp.members[p1].pil_stat);
        if (!ac) ac = pick_aircraft(d, d.two_seaters, 4);
        break;
      case Kind::SoloTwo:
        p1 = payer = rng.pick(d.solo);
        ac = pick_aircraft(d, d.two_seaters, 4);
        break;
      case Kind::Private: {
        p1 = payer = rng.pick(d.owners);
        const std::string reg =
            trim(lp.members[p1].owns).substr(trim(lp.members[p1].owns).size() - 3);
        for (const Aircraft& a : t.aircraft)
          if (a.reg == reg) ac = &a;
        if (!ac) ac = pick_aircraft(d, d.singles, 12);
        break;
      }
      case Kind::Trial:
      case Kind::DayVisitor:
      case Kind::Course: {
        const char code = kind == Kind::Trial ? 'B' : kind == Kind::DayVisitor ? 'D' : 'F';
        std::size_t v = kNone;
        // Searches at most the last 399 members, from the end, and passes over those who joined
        // today; if none fits, a new visitor is added.
        if (kind == Kind::Course) {
          // A course member stays a week: fly someone already on the course when there is one.
          for (std::size_t i = lp.members.size(); i-- > 0 && i + 400 > lp.members.size();)
            if (lp.members[i].memb_code == 'F' && lp.members[i].expires > plan.date &&
                std::find(d.visitors_today.begin(), d.visitors_today.end(), i) ==
                    d.visitors_today.end()) {
              v = i;
              break;
            }
        }
        if (v == kNone) {
          v = add_visitor(lp, rng, plan.date, code);
          joined = true;
          d.visitors_today.push_back(v);
        }
        payer = v;
        if (kind == Kind::DayVisitor) {
          p1 = v;
          ac = pick_aircraft(d, d.singles, 8);
          if (!ac) ac = pick_aircraft(d, d.two_seaters, 4);
        } else {
          p1 = rng.pick(d.instructors.empty() ? d.present : d.instructors);
          p2 = v;
          ac = pick_aircraft(d, d.two_seaters, 4);
        }
        visitor_paid = visitor_method(rng);
        // A day visitor's voucher is turned into cash, so cash has 80 in 100 here.
        if (kind == Kind::DayVisitor && visitor_paid == 'V') visitor_paid = 'S';
        break;
      }
      case Kind::Motor:
        p1 = payer = rng.pick(d.solo.empty() ? d.present : d.solo);
        if (rng.chance(500) && !d.instructors.empty()) p2 = rng.pick(d.instructors);
        ac = rng.pick(d.motors);
        break;
      case Kind::Mutual:
        p1 = payer = rng.pick(d.solo);
        p2 = rng.pick(d.solo);
        if (p2 == p1) p2 = kNone;
        ac = pick_aircraft(d, d.two_seaters, 4);
        break;
    }
    // The same person can be drawn for both seats, for example a student who also instructs; the
    // flight then counts as solo and is priced without dual.
    if (p2 == p1) p2 = kNone;
    // No suitable aircraft drops this flight, so the day may end with fewer than n.
    if (!ac) continue;
    const Member& payer_m = lp.members[payer];
    int cslot = class_slot(t, payer_m.memb_code);
    if (cslot < 0) cslot = 0;

    int lslot;
    int tow = 0;
    if (ac->is_motor()) {
      lslot = slot_slmg >= 0 ? slot_slmg : 0;
    } else if (!tow_slots.empty() && !d.tugs.empty() && (slot_winch < 0 || rng.chance(350))) {
      const std::vector<int> tw = {20, 50, 20, 10};
      // The min folds surplus weights onto the last tow type: with two types, the second gets 80
      // in 100. The tug time then depends on the position: 6 minutes for the first type, 8 for the
      // second.
      lslot = tow_slots[std::min(rng.pick_weighted(tw), tow_slots.size() - 1)];
      tow = 6 + 2 * static_cast<int>(std::find(tow_slots.begin(), tow_slots.end(), lslot) -
                                     tow_slots.begin());
      fl.tug = pad(rng.pick(d.tugs)->reg, 6);
    } else {
      lslot = slot_winch >= 0 ? slot_winch : 0;
    }
    const bool training = kind == Kind::Training || kind == Kind::Trial || kind == Kind::Course;
    int minutes = ac->is_motor() ? static_cast<int>(rng.range(25, 90))
                                 : flight_minutes(d, t.launches[lslot].aerotow, training);
    if (kind == Kind::Trial) minutes = static_cast<int>(rng.range(8, 30));
    // Times carry no date, so a landing must not pass 23:59.
    minutes = std::min(minutes, 23 * 60 + 59 - up);

    const FeeException* exc = nullptr;
    // Drawn for each flight, used or not, so this step takes the same number of draws whatever the
    // tariff holds.
    const int roll = static_cast<int>(rng.range(0, 999));
    if (p2 != kNone && kind == Kind::Training && roll < 30) {
      const int e = find_exception(t, "Check flight");
      if (e >= 0) exc = &t.exceptions[e];
    } else if (roll >= 30 && roll < 50) {
      const int e = find_exception(t, "Free soaring");
      if (e >= 0) exc = &t.exceptions[e];
    } else if (roll >= 50 && roll < 60) {
      const int e = find_exception(t, "Half price soaring");
      if (e >= 0) exc = &t.exceptions[e];
    }

    FlightToPrice fp;
    fp.class_slot = cslot;
    fp.launch_slot = lslot;
    fp.aircraft = ac;
    fp.minutes = minutes;
    fp.tow_minutes = tow;
    fp.dual = p2 != kNone;
    fp.weekday = d.weekday;
    fp.exception = exc;
    long start100 = 0;
    if (ac->is_motor()) {
      start100 = lp.meter100[ac->reg];
      if (start100 == 0) start100 = rng.range(50000, 300000);
      // Minutes to hundredths of an hour, rounded: 50 minutes give 5030 / 60 = 83.
      fp.tacho100 = (minutes * 100 + 30) / 60;
    }
    const Charge ch = price_flight(t, fp);

    fl.glider = pad(ac->reg, 3);
    fl.p1 = pad(lp.members[p1].name, 15);
    fl.p2 = pad(p2 != kNone ? lp.members[p2].name : "", 15);
    fl.cls = pad(t.classes[cslot].name, 8);
    fl.up = hhmm(up);
    fl.dn = hhmm(up + minutes);
    fl.launch = pad(t.launches[lslot].type, 8);
    fl.lf = ch.launch;
    fl.sf = ch.soar;
    fl.tax = ch.tax;
    fl.details = pad(exc ? exc->details : kind == Kind::Trial ? "Trial lesson" : "", 20);
    fl.who_pays = pad(payer_m.name, 15);
    fl.kms = minutes >= 120 && rng.chance(500) ? static_cast<int>(rng.range(50, 500)) : 0;
    const bool visitor = lp.tariff.classes[cslot].kind == 2;
    fl.paid = visitor ? visitor_paid : member_method(rng);
    // A blank also stands for on account, and keeps take_payment from being called for the flight
    // below.
    if (ch.total() == 0) fl.paid = ' ';
    month.push_back(fl);

    lp.members[p1].last_p1 = plan.date;
    if (p2 != kNone) lp.members[p2].last_p2 = plan.date;
    if (std::find(d.payers_today.begin(), d.payers_today.end(), payer) == d.payers_today.end())
      d.payers_today.push_back(payer);

    const int landed = up + minutes;
    const std::string audit = fmt::format("FLT {} {}", ac->reg, fl.up);
    // A visitor's temporary membership, paid with the flight.
    if (joined) {
      const MemberClass& vc = t.classes[cslot];
      if (vc.join_fee > 0) {
        add_entry(d, up, payer_m.name, vc.join_fee, 0, 0, 0, trim(vc.name) + " membership", ' ',
                  'M');
        take_payment(d, up, payer_m.name, vc.join_fee, 0, visitor_paid, 'm',
                     trim(vc.name) + " membership", audit);
      }
    }
    if (ch.total() > 0) {
      const std::string det = fmt::format("{} {} {}m", ac->reg, trim(fl.launch), minutes);
      add_entry(d, landed, payer_m.name, ch.total(), ch.tax, 0, 0, det, ' ', 'T');
      // On account, the charge stays as a debit with no payment booked here. The voucher text uses
      // the counter + 1 because the counter moves on later, with the receipt.
      if (fl.paid != ' ')
        take_payment(
            d, landed, payer_m.name, ch.total(), ch.tax, fl.paid, 't',
            fl.paid == 'V' ? fmt::format("Voucher {}", lp.counters.voucher + 1) : "Flying fees",
            audit);
    }
    if (visitor && visitor_paid == 'V' && (joined || ch.total() > 0)) {
      // One voucher pays for the visitor's day; the receipt list holds its number.
      Receipt r;
      r.date = plan.date;
      r.name = pad(payer_m.name, 15);
      r.code = 'V';
      // The amount field carries the voucher number as whole pounds: voucher 123 is stored as
      // 12300.
      r.amount = (++lp.counters.voucher % 100000) * 100;
      r.audit = pad(audit, 15);
      lp.receipts.push_back(r);
    }
    if (ac->is_motor()) {
      TachoReading tr;
      tr.date = plan.date;
      tr.glider = pad(ac->reg, 3);
      tr.p1 = fl.p1;
      tr.p2 = fl.p2;
      tr.up = fl.up;
      tr.dn = fl.dn;
      tr.start100 = start100;
      tr.end100 = start100 + fp.tacho100;
      tr.time = hh_mm(std::min(landed + 5, 23 * 60 + 59));
      lp.tacho.push_back(tr);
      lp.meter100[ac->reg] = tr.end100;
    }
  }

  // Must run before the counts below, which then include what it adds.
  end_of_day(d, plan.date);

  rec.flights = month.size() - rec.flights_from;
  rec.entries = lp.ledger.size() - rec.entries_from;
  rec.receipts = lp.receipts.size() - rec.receipts_from;
  rec.sales = lp.sales.size() - rec.sales_from;
  // Simulating an earlier day afterwards does not move last_day back.
  lp.last_day = std::max(lp.last_day, plan.date);
  return rec;
}

}  // namespace tbk::launchpoint
