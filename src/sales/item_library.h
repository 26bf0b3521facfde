// The sundry item library ITEMS: one record per item the club sells (hangarage, fuel, maps),
// its price per unit with VAT included, whether VAT is payable on it and whether the launch
// point logs an aircraft registration with each sale. The launch point sells from the same
// table, which the link carries both ways.
//
// The list stands in a double frame over rows 1-24, columns 0-55: a message and the column
// titles on rows 2 and 3, the items on rows 4-21, two lines of help on rows 22 and 23. The
// highlight always stays on the item's name.
#pragma once

#include <string>
#include <string_view>

#include "platform/term/browse.h"

namespace tbk::sales {

// The list of the library, from its first item, until Esc (in select mode Enter too, leaving
// ITEMS on the chosen item; the caller reads lastkey(): Esc means no choice). Screen, selected
// area, colour and cursor are put back.
void ITEM_LIB(bool select, std::string_view message);

// What the list's key function works with.
struct ItemList {
  term::Browse& browse;
  bool select;
  std::string message;
};

// The list's key function: paints the message, titles and help at every call; Ctrl+Enter goes
// back to the first column, Enter (select mode) and Esc end; F2 adds, F3 edits the highlighted
// item, F4 (library mode) deletes it, each when the browse-mode guard allows.
term::BrowseAnswer ITEM_LIB_U(ItemList& list, term::BrowseMode mode, int column);

// Asks a new item's name (not blank, not already in the library: "  ALREADY IN LIBRARY  " and
// the name is asked again) and price, appends it and asks its attributes. Esc at either field
// adds nothing.
void ADD_NEW_IT();

// Edits the current item in place on screen row `row`: its price, then its name (Esc keeps a
// field as it was), then its attributes. A changed name is not compared with the others.
void EDIT_ITEM(int row);

// Asks whether VAT is payable on the current item and whether a registration is logged with
// it, each starting on the stored answer; Esc answers no.
void ITEM_ATTRI();

}  // namespace tbk::sales
