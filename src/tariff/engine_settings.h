// A motor glider's engine settings on the current record of GLIDERS: the charge per tacho unit
// (SLMGTACHO), how tacho time is entered (HOB_SE: start and end readings, or units used) and
// how the class fee of the launch type "SLMG" is read (L_LFEE: a fixed fee, or an hourly
// rate); and the entry modes the tacho report asks for.
#pragma once

#include <string>
#include <vector>

namespace tbk::tariff {

// Blanks the rate panel, shows "Charge engine time at " and the rate + " / tacho unit." on
// rows 16 and 17 of the aircraft frame, and takes the rate in place (999.99, refused below 0).
void GET_TACHO();
// The menu "Enter Engine time from tacho as the " (no Esc), opened on the current choice:
// start and end readings set HOB_SE, units used clear it.
void SET_TAC_MO();
// The menu "Interpret SLMG Launch Fee as:-" (no Esc), opened on the current choice: a fixed
// launch fee sets L_LFEE, an hourly rate clears it.
void LFEE_FLAG();

// For each registration, in order, the HOB_SE of the aircraft that has it exactly (SEEKEXACT
// in the registration order of GLIDERS); false for one that is not in the list. The work area
// and the aircraft table's record are as they were.
std::vector<bool> GETTMODE(const std::vector<std::string>& registrations);

}  // namespace tbk::tariff
