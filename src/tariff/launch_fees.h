// A class's launch fees, free soaring minutes, and its soaring, VAT, discount and off-peak
// settings, edited in place on the class-library screen.
//
// Each works on the current record of L_FEE and first passes the browse-mode guard; those
// that return a logical answer true when they changed something they were asked to.
#pragma once

namespace tbk::tariff {

// The launch-fee menu: this class's fees (GLF1), the launch-fee groups (SET_MODELS), the
// private-glider increase (recorded for the link with "P" when it changed).
void GET_L_FEES();
// F1 ... F20 of the current class in one form down the launch panel, every slot whether in
// use or not.
void GLF1();
// The free soaring minutes of the current class after each launch type (only while it pays
// soaring): walks the slots down column 69 until Esc or a slot with no type.
void GET_FREE_M();
// Flip SOAR, flip LTAX, flip OFFPEAK.
bool GET_SOAR();
bool GET_TAX();
bool flip_offpeak();
// DISCNT in the class line (only while SOAR), with GOODTONE when it changed.
void EDIT_DISCN();
// OPL and OPS in the off-peak line.
bool EDIT_OFFPE();

}  // namespace tbk::tariff
