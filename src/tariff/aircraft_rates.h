// An aircraft's soaring rates: entered, kept and shown.
//
// A rate set has three tiers: the first period1 units at rate1 pence a unit, the next period2
// units at rate2, every further unit at rate3 (period3 is carried with the set but never
// entered). An aircraft has one set, or, with DUAL_RATE, a first set for flights flown dual and
// a second (DPERIOD1 ... DRATE3) for flights flown solo. The launch point prices the flights;
// these values are only kept, shown and sent.
#pragma once

#include <array>
#include <string>

#include "platform/db/table.h"

namespace tbk::tariff {

struct RateSet {
  int period1 = 0, rate1 = 0, period2 = 0, rate2 = 0, period3 = 0, rate3 = 0;
  friend bool operator==(const RateSet&, const RateSet&) = default;
};

// The thirteen values of GET_RATES: the first set, the second set, the dual flag.
struct AircraftRates {
  RateSet first, second;
  bool dual = false;
  friend bool operator==(const AircraftRates&, const AircraftRates&) = default;
};

// The rates of the current record of GLIDERS, and stored into it.
AircraftRates rates_of(const db::Table& g);
void put_rates(db::Table& g, const AircraftRates& rates);

// The three tier lines of a set as the rate panel shows them, numbers right-aligned in 3.
std::array<std::string, 3> tier_lines(const RateSet& set);

// The entry templates of one set (rows row..row+7 from col: a blank row, the heading "Soaring
// rates for " + registration + " are:", the three tiers, three blank rows) and of two sets
// (the "Flown-Dual" heading, its three tiers, the "Flown-Solo" heading, its three tiers), for
// the current aircraft, centred in the aircraft frame.
void SAY_S_HEAD(int row, int col);
void SAY_D_HEAD(int row, int col);

// The rate form over rows bottom-7..bottom from column left. Starts from the current
// aircraft's rates when editing, from nothing otherwise. A single-seater enters one set, its
// second set 0 and no dual flag. A two-seater is first asked "Same rate for DUAL or SOLO?":
// yes enters the first set alone and keeps the second as it started, with no dual flag; no
// (or Esc) enters both sets and sets the dual flag. Every field is 3 digits, refused below 0.
// A form that altered a field marks the aircraft list as changed. The values entered.
AircraftRates GET_RATES(int bottom, int left, bool single_seater, bool editing);

// The rate panel of the current aircraft over rows row..row+10, centred in width: the tiers
// by its class letter and dual flag, and for a motor glider its engine rate and settings. A
// tug, an aircraft of no known class, or no aircraft: the rows blank.
void SAY_RATES(int row, int col, int width);

}  // namespace tbk::tariff
