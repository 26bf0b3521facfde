// The kinds of aircraft the club charges for and the minimum pilot status to fly one.
//
// An aircraft's kind is the one-letter class in DESC of GLIDERS: club and private gliders, motor
// gliders and tugs. The letter decides which rate sets are entered, whether the engine
// questions are asked and which rate panel is shown. A letter that is none of the nine (from a
// table written elsewhere) has the empty description and no rate panel, and can be edited like
// any other aircraft.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace tbk::tariff {

struct AircraftKind {
  char letter;
  std::string_view description;  // AC_TYPE
  std::string_view menu_item;    // the line of the class menu (GET_SS_MG)
};

// The nine kinds in the order of the class menu.
inline constexpr std::array<AircraftKind, 9> kAircraftKinds = {{
    {'A', "Club Single-Seater", "CLUB    Single-Seater"},
    {'D', "Club Single-Seat Motor", "        Single-Seater Motor"},
    {'B', "Club Two-Seater", "        Two-Seater"},
    {'C', "Club Two-Seat Motor-Glider", "        Two-Seat Motor-Glider"},
    {'E', "Private Single-Seater", "PRIVATE Single-Seater"},
    {'G', "Private Single-Seater Motor", "        Single-Seater Motor"},
    {'F', "Private Two-Seater", "        Two-Seater"},
    {'H', "Private Two-Seat Motor-Glider", "        Two-Seat Motor-Glider"},
    {'T', "TUG AIRCRAFT", "TUG AIRCRAFT"},
}};

// The class letter of a DESC field's text: its first character, a blank for an empty text.
char class_letter(std::string_view desc);

// The description of a class letter; "" for any other letter.
std::string AC_TYPE(char letter);

// Rate entry by kind: one rate set (A, D, E, G), one set or a flown-dual and a flown-solo set
// (B, C, F, H), an engine (C, D, G, H), no soaring rates at all (T).
bool is_single_seater(char letter);
bool is_two_seater(char letter);
bool has_engine(char letter);
inline bool is_tug(char letter) { return letter == 'T'; }

// The minimum status to fly an aircraft (PIL_STAT): 4 no minimum, 5-12 the pilot status levels
// in the aircraft list's own wording, 99 owners only.
inline constexpr int kNoMinimum = 4, kFirstLevel = 5, kOwnersOnly = 99;

// GLIDER_STA with its show flag true: "OWNERS ONLY" for 99; a single blank for 4 or a value
// above 12; the level name for 5-12; the first level's name for a value below 4.
std::string GLIDER_STA(int value);
// GLIDER_STA with its show flag false: a menu (row 4, column 39, 40 wide, no Esc) titled
// " Select minimum level to fly " + registration of the eight level names, with "OWNERS ONLY"
// as a ninth item only when def is 99; opened on def's item (the first when def is none of
// them). The value chosen: 5-12 or 99.
int GLIDER_STA(std::string_view registration, int def);

// The class menu (row 12, column 20, 38 wide, nine rows, no Esc), titled trimmed type + 8
// blanks + trimmed registration + " ?", opened on the class letter of the current aircraft of
// GLIDERS (the first item when it has none of the nine). The letter chosen.
char GET_SS_MG(std::string_view type, std::string_view registration);

}  // namespace tbk::tariff
