// The launch-type slots: the records of LAUNCH in their fixed order. Slot k is paired by
// position with the fee field Fk of every class and holds, in FREEM_nn, the free soaring
// minutes of class slot nn (the class table's record number). There are twenty of each; a
// table from elsewhere with more records shows and pairs only the first twenty.
#pragma once

#include <string>

namespace tbk::tariff {

inline constexpr int kSlots = 20;
// The screen row of launch slot k (1-20) in the launch panel.
inline constexpr int launch_row(int slot) { return 3 + slot; }

// The launch slots the screens show and edit: the table's records, at most twenty.
int launch_slots();
// The type name of a slot as stored ("" beyond the table), and whether it is an aerotow.
std::string launch_type(int slot);
bool launch_atow(int slot);
// "F1" ... "F20"; "" outside 1-20.
std::string fee_field(int slot);
// The class fee field a slot's F_CODE names ("F1" ... "F20"); the positional Fk when F_CODE
// names none of them.
std::string launch_fee_field(int slot);
// "FREEM_01" ... "FREEM_20" for class slot 1-20; "" otherwise.
std::string free_minutes_field(int class_slot);
// The free minutes of a class slot after a launch slot (0 where there is no such field).
int free_minutes(int launch_slot, int class_slot);

// Walks the launch slots from the first, each name typed in place in the launch panel, upper
// case. A changed name that is not blank settles ATOW: cleared for a name beginning "SLM" or
// "TUG", asked for any other. Enter or Down go to the next slot (round to the first after the
// last), Up to the one before, Esc ends. A blanked name frees the slot; fees and minutes stay.
void GET_L_TYPE();

// The help screen about launch type names; waits for a key.
void L_TYPE_HEL();

}  // namespace tbk::tariff
