// How the launch point prices a flight from the tariff it holds. The rule is the stand-in's own
// (the README gives it in words); the treasurer's program only ever sees its results.
#pragma once

#include "model.h"

namespace tbk::launchpoint {

struct FlightToPrice {
  int class_slot = 0;   // 0-based L_FEE record of the payer's class
  int launch_slot = 0;  // 0-based LAUNCH record
  const Aircraft* aircraft = nullptr;
  int minutes = 0;      // take-off to landing
  int tow_minutes = 0;  // tug airborne time, for "ATOW/MIN"
  bool dual = false;
  bool weekday = false;  // Monday to Friday: off-peak rates apply when the class has them
  long tacho100 = 0;     // engine units used, hundredths
  const FeeException* exception = nullptr;
};

struct Charge {
  Pence launch = 0, soar = 0, tax = 0;
  Pence total() const { return launch + soar; }
};

Charge price_flight(const Tariff& tariff, const FlightToPrice& f);

// Rounded half away from zero, as the treasurer's program rounds rates.
Pence percent_of(Pence amount, long pct100);  // pct100: hundredths of a per cent
Pence vat_part(Pence gross, int rate100);     // VAT inside a VAT-inclusive amount
Pence soaring_for_units(const Aircraft& a, bool dual, long units);

}  // namespace tbk::launchpoint
