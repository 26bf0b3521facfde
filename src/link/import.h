// The link import at start-up: the medium check, the handshake with the launch point, the
// copying of its files into the program folder and the merge of its ledger copy.
//
// Handshake files in the link folder: F_L.ID (the launch point wrote new data unless it starts
// with "USED") and F_T.ID (the treasurer exported and the launch point has not taken it yet).
//   F_L.ID not "USED"   -> imported; F_L.ID becomes "USED", F_T.ID is erased
//   F_L.ID "USED"       -> nothing new
//   F_T.ID, no F_L.ID   -> the launch point has not linked since; nothing imported
//   neither             -> a new, lost or wrong medium (see SI1)
// While the import runs, LLINK.FLG and SECURE.DBF (the account view as it was) lie in the
// program folder; a start that finds them puts the ledger back.
//
// Every table is checked on the medium before anything is copied: when one is damaged (not a
// table, cut short, another layout) nothing at all is taken, a message names the file, the
// ledger stays exactly as it was, and the run goes on in no-link mode, so that the quit does
// not write over the medium before the launch point has written it again.
#pragma once

#include <string>
#include <string_view>

namespace tbk::link {

// The start-up import. True to go on with the program, false to end it at once. In browse and
// no-link mode it does nothing. Without a usable medium it offers browse mode, no-link mode or
// quitting. A failure half-way (the medium pulled) reaches the general error handler, and
// TBK.ERR says it arose in the "link import".
bool START_IMPO();
// The handshake on the link path ("D:\VNTRL_T\"), and the import when the launch point has
// written new data. True to go on.
bool SI1(std::string_view path);
// Copies the link files in and merges the ledger. False when a damaged table on the medium
// stopped it before anything was copied (the message has been shown; tables are still open).
bool L_IMP(std::string_view path);
// "Reading <file> from Link on <path>", left on screen.
void IMP_MSG(std::string_view path, std::string_view file);

// The first damaged table among the files the import would take, as "FILE.DBF (fault)"; ""
// when every one is sound.
std::string damaged_link_table(std::string_view path);

}  // namespace tbk::link
