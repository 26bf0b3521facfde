// What the rest of the program asks of the class table: a person's class, a pilot status
// name or choice, whether a class is carried by any member, and a class's summary lines for
// the setup report.
//
// Class slots are the records of L_FEE; a member carries the slot's one-letter CODE in
// MEMB_CODE of PILOTS, a flight the class name.
#pragma once

#include <string>
#include <string_view>

namespace tbk::tariff {

// The pilot status names, 1 "Passenger" ... 12 "Full Cat".
inline constexpr int kStatuses = 12;

// PILOT_STAT with its show flag true: the name of a status value; " ? " for 0 or a value
// outside 1-12.
std::string PILOT_STAT(int value);
// PILOT_STAT with its show flag false: a menu of the twelve names (row 4, column 39, 40 wide,
// no Esc) titled " Status for " + TWIST(name) + "? ", opened on def; the value chosen.
int PILOT_STAT(std::string_view name, int def);

// The class name (8 characters, as stored) of a person:
//  1. from the member record (PILOTS, exact name): the first slot whose CODE is the member's
//     MEMB_CODE gives its MEMBER (8 blanks when that slot is free);
//  2. otherwise (no record, a blank code, or a code no slot has) the flying log's answer;
//  3. otherwise, with ask, a menu "Select Member type for " + name of the classes in use, in
//     name order (no Esc), whose choice is the answer; without ask, or with no class in use,
//     "?" and 7 blanks.
// The member table's record and the selected work area are as they were.
std::string MEMBER_TYP(std::string_view name, bool ask = true);

// Whether any member carries the current class's code (a blank code is carried by nobody).
bool MC_USED();

// The current class's summary lines, into the report being written (ui/report_file.h).
void LF_STATUS();

}  // namespace tbk::tariff
