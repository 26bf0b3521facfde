// Launch-fee groups: classes that share their launch fees. One class of each group is its key
// (MODEL true); the others carry the key's name in RATENAME. After the key's fees are edited,
// one command copies them into every class linked to it.
//
// A class is linked to a key when it is not a key itself and its RATENAME is a key's name; a
// class whose RATENAME names a class that is no longer a key is in no group. Only classes in
// use (with a name) take part, in name order.
#pragma once

namespace tbk::tariff {

// The groups menu, from the launch-fee menu of the class library; each step opens it again on
// the item after, and it opens next time where it was left.
void SET_MODELS();
// The explanation screen.
void SM_INST();
// Marks and unmarks keys (Enter flips the class chosen) until Esc.
void SM_PRICE();
// Links classes to keys through the tag list, key by key, until Esc.
void SM_LINK();
// The groups report LF_LINKS.TXT, shown; then offers to make every class in no group a key.
void SM_REP();
// Edits the launch fees of a key chosen from the keys, until Esc.
void SM_ED();
// Copies every key's twenty launch fees into each class linked to it.
void SM_UPDATE();

}  // namespace tbk::tariff
