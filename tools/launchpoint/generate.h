// Generating a club from a seed: its tariff, fleet and members, and visitors who join on the day.
#pragma once

#include <array>
#include <string>

#include "model.h"
#include "rng.h"

namespace tbk::launchpoint {

// The tariff a fresh link starts with: the class, launch-type and exception slots the treasurer's
// program seeds, with fees filled in, the sundry items and the parameter values the launch point
// prices with.
Tariff starting_tariff(const std::string& club);

// The address of the club's treasurer, as the parameter record holds it: four lines and a
// telephone number.
std::array<std::string, 5> treasurer_address(Rng& rng);

// Club aircraft for a club of this size (two-seaters, single-seaters, a motor glider, tugs).
std::vector<Aircraft> club_fleet(Rng& rng, int members, long day);

// n members with classes, addresses, e-mails, phones and numbers; some own a private glider,
// which is added to the tariff's aircraft list.
void add_members(LaunchPoint& lp, Rng& rng, int n, long day);

// A visitor joining for a trial lesson or a day's membership: added to the member list under a
// temporary class and returned by index.
std::size_t add_visitor(LaunchPoint& lp, Rng& rng, long day, char class_code);

// Slot index (0-based) of a class code or launch type name; -1 when absent.
int class_slot(const Tariff& t, char code);
int launch_slot(const Tariff& t, const std::string& type);

}  // namespace tbk::launchpoint
