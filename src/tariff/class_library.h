// The class library: the setup screen of the membership classes, their fees and the launch
// types, over L_FEE and LAUNCH.
//
// The twenty class slots and the launch slots stay where they are: nothing here adds, removes,
// packs or reorders a record. A free class slot (blank name) is hidden from the list while the
// screen is open and is filled again by F2.
#pragma once

#include <cstdint>
#include <string_view>

namespace tbk::tariff {

// Runs the class-library screen until Esc or PgDn; then asks from when the changes apply
// (record_change "L"). Screen, colour, cursor, work area and record are put back.
void L_F();

// What a key did on a library screen.
enum class LibraryAnswer { Stay, Leave };
// The class screen's keys (after the type-ahead search), row being the screen row of the
// current class in the list.
LibraryAnswer LF_UDF(int key, int row);

// Makes current the first class in name order (as the table's filter lets through) whose
// upper-cased name begins with text; true when there is one, else back to record `back`.
bool LF_SEEK(std::string_view text, std::uint32_t back);

}  // namespace tbk::tariff
