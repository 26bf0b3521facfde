// What the tariff screens take from the rest of the program: the browse-mode guard, the open
// tables, the recording of a change for the link export, the private-glider launch fee screen
// and the flying log's answer to "which class did this person fly under". Everything the
// tariff asks of the layers around it goes through here.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/db/table.h"

namespace tbk::tariff {

// The browse-mode guard: true when data may be changed; in browse mode false after the
// browse-mode message. guard_quiet() asks the same without the message.
bool guard();
bool guard_quiet();

// The open table under an alias (db::areas().require). Throws os::InternalError when it is not
// open: the tariff tables are open from start-up to quit.
db::Table& table(std::string_view alias);
inline db::Table& l_fee() { return table("L_FEE"); }
inline db::Table& launch() { return table("LAUNCH"); }
inline db::Table& excep() { return table("EXCEP"); }
inline db::Table& pilots() { return table("PILOTS"); }
inline db::Table& gliders() { return table("GLIDERS"); }

// APPLY_CHG_: asks from when the changes of a kind ("L", "E", "P", "G") apply and records them for
// the next export (the link's change recording, as the program's wiring hands it to the
// settings screens). Does nothing in browse mode, or when nothing is wired to record it.
void record_change(std::string_view kind);

// The private-glider launch fee increase (SET_PRIV_L, as the program's wiring hands it to the
// settings screens); true when it changed something. With nothing wired this says "Not
// available yet" and answers false.
bool private_launch_fees();

// The class a person last appears under in the flying log (P2, or P1 of a flight with no P2),
// as the flying log answers it; nullopt when it has no answer. With no query set (the tariff
// on its own, in tests) the answer is always nullopt, so MEMBER_TYP answers from the member
// record alone.
using FlownClassQuery = std::function<std::optional<std::string>(std::string_view name)>;
void set_flown_class_query(FlownClassQuery query);  // an empty query puts the default back
std::optional<std::string> flown_class(std::string_view name);

}  // namespace tbk::tariff
