/*
 * Holds the one TariffState, built on first use and shared by reference.
 */
#include "tariff/tariff_state.h"

namespace tbk::tariff {

TariffState& tariff_state() {
  static TariffState s;
  return s;
}

void reset_tariff_state() { tariff_state() = TariffState{}; }

}  // namespace tbk::tariff
