// The name pickers over ALLNAME, the member contact-details browser, and the type-ahead
// search they share (the archive browser uses it too).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/db/table.h"
#include "platform/term/browse.h"

namespace tbk::accounts {

// Type-ahead: the key, upper-cased, is added to the browser's search text and the table goes
// to the first record whose key in its controlling index begins with the text; when there is
// none, the text becomes the key alone and the search is made again; when there is still
// none, the table stays where it was. A Home keystroke is then placed in the keyboard buffer
// so the browse redraws its row. True when the table was positioned on a match.
bool type_ahead(db::Table& t, std::string& search, int key);

// A letter A-Z or a-z: the keys that start a type-ahead search.
bool is_letter_key(int key);

// Picks a person from ALLNAME (name, class, balance) in rows 3-23, columns 10-52, starting on
// `start` when it is in the list, else on the first name. Returns the NAME the browse ended
// on, also after Esc: callers test lastkey() for Esc (27) before using it.
std::string ALL_LIB(std::string_view prompt, std::optional<std::string_view> start = {});
// Its key function: letters search, Enter and Esc end; it paints the prompt and headings.
term::BrowseAnswer ALL_UDF(term::BrowseMode mode, std::string_view prompt);

// The same with name and class only, columns 10-42, always from the first name.
std::string ALLWHO_LIB(std::string_view prompt);
term::BrowseAnswer ALLWHO_UDF(term::BrowseMode mode, std::string_view prompt);

// Members' contact details: the member list with expiry and last flights, and the current
// member's class, address, telephone and aircraft below. Esc ends.
void NAD_LIB(bool contact_details = true);
term::BrowseAnswer NAD_LIB_UDF(term::BrowseMode mode);

}  // namespace tbk::accounts
