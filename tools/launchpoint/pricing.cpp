#include "pricing.h"

#include <algorithm>

namespace tbk::launchpoint {

namespace {

// a * num / den rounded half away from zero (den > 0).
Pence muldiv_round(Pence a, long num, long den) {
  const __int128 p = static_cast<__int128>(a) * num;
  const __int128 q = p >= 0 ? (2 * p + den) / (2 * static_cast<__int128>(den))
                            : -((-2 * p + den) / (2 * static_cast<__int128>(den)));
  return static_cast<Pence>(q);
}

bool starts_with(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

constexpr Pence kMaxFee = 99999;  // L_F and S_F are N 6.2
constexpr Pence kMaxTax = 9999;   // TAX is N 5.2

}  // namespace

Pence percent_of(Pence amount, long pct100) { return muldiv_round(amount, pct100, 10000); }

Pence vat_part(Pence gross, int rate100) {
  if (rate100 <= 0) return 0;
  return muldiv_round(gross, rate100, 10000L + rate100);
}

Pence soaring_for_units(const Aircraft& a, bool dual, long units) {
  // The first set is the flown-dual set when the aircraft has separate sets.
  const bool second = a.dual_rate && !dual;
  const auto& period = second ? a.dperiod : a.period;
  const auto& rate = second ? a.drate : a.rate;
  Pence pence = 0;
  long left = units;
  const long t1 = std::min<long>(left, period[0]);
  pence += t1 * rate[0];
  left -= t1;
  const long t2 = std::min<long>(left, period[1]);
  pence += t2 * rate[1];
  left -= t2;
  pence += left * rate[2];
  return pence;
}

Charge price_flight(const Tariff& t, const FlightToPrice& f) {
  const MemberClass& cls = t.classes[f.class_slot];
  const LaunchType& lt = t.launches[f.launch_slot];
  const Aircraft& ac = *f.aircraft;
  Charge c;

  // Launch fee: the class's fee for the launch type.
  Pence launch = cls.launch_fee[f.launch_slot];
  if (starts_with(lt.type, "SLM") && !ac.fixed_slmg_fee)
    launch = muldiv_round(launch, f.minutes, 60);  // an hourly rate
  else if (starts_with(lt.type, "ATOW/MIN"))
    launch = launch * f.tow_minutes;  // a rate per tug minute
  if (ac.is_private() && t.params.priv_lnch > 0 && !(t.params.priv_winch_only && lt.aerotow))
    launch = percent_of(launch, 100L * (100 + t.params.priv_lnch));

  // Soaring: the minutes after the free ones, in whole units, through the aircraft's tiers.
  Pence soar = 0;
  if (cls.soar && !ac.is_tug()) {
    const int base = std::max(1, t.params.soar_base);
    const long billable = std::max(0, f.minutes - lt.free_mins[f.class_slot]);
    const long units = (billable + base - 1) / base;
    soar = soaring_for_units(ac, f.dual, units);
    if (cls.discount > 0) soar = percent_of(soar, 100L * (100 - std::min(cls.discount, 100)));
  }
  if (ac.is_motor() && f.tacho100 > 0) soar += muldiv_round(ac.tacho_rate, f.tacho100, 100);

  if (cls.offpeak && f.weekday) {
    launch = percent_of(launch, 100L * cls.op_launch);
    soar = percent_of(soar, 100L * cls.op_soar);
  }
  if (f.exception) {
    launch = percent_of(launch, f.exception->launch_pct100);
    soar = percent_of(soar, f.exception->soar_pct100);
  }

  // The log's fields set the ceiling.
  c.launch = std::clamp<Pence>(launch, 0, kMaxFee);
  c.soar = std::clamp<Pence>(soar, 0, kMaxFee);
  if (cls.vat && t.params.lvat && t.params.vat_rate100 > 0) {
    // The largest gross amount whose VAT part still fits.
    const int r = t.params.vat_rate100;
    Pence most = static_cast<Pence>((2 * kMaxTax + 1) * (10000L + r) / (2L * r));
    while (vat_part(most, r) > kMaxTax) --most;
    while (vat_part(most + 1, r) <= kMaxTax) ++most;
    if (c.total() > most) {
      const Pence over = c.total() - most;
      const Pence from_soar = std::min(over, c.soar);
      c.soar -= from_soar;
      c.launch -= over - from_soar;
    }
    c.tax = vat_part(c.total(), t.params.vat_rate100);
  }
  return c;
}

}  // namespace tbk::launchpoint
