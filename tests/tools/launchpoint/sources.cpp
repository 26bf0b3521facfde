// The stand-in's own code, built into the test program so that its parts can be tested
// directly (its entry point stays out).
#include "../../../tools/launchpoint/civil_date.cpp"
#include "../../../tools/launchpoint/commands.cpp"
#include "../../../tools/launchpoint/day_close.cpp"
#include "../../../tools/launchpoint/generate.cpp"
#include "../../../tools/launchpoint/layouts.cpp"
#include "../../../tools/launchpoint/medium.cpp"
#include "../../../tools/launchpoint/model.cpp"
#include "../../../tools/launchpoint/pricing.cpp"
#include "../../../tools/launchpoint/rng.cpp"
#include "../../../tools/launchpoint/simulate.cpp"
#include "../../../tools/launchpoint/tables.cpp"
#include "../../../tools/launchpoint/tariff_tables.cpp"
