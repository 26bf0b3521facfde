// The tariff part of the setup summary: the aircraft with their soaring and engine rates, and
// the membership classes with their fees and joinup questions. Written into the report being
// written (ui/report_file.h).
#pragma once

namespace tbk::maint {

// The soaring unit, then every aircraft in class-letter order: registration, type, class,
// minimum status, the engine settings of a motor glider and the soaring tiers ("Dual:" and
// "Solo:" sets for an aircraft with separate rates). GLIDERS keeps its order, filter and
// record.
void gliders_summary();

// The private-glider launch increase, then the club classes and the temporary classes, each
// in class-library order with its fees and its status lines. L_FEE keeps its order and record.
void classes_summary();

}  // namespace tbk::maint
