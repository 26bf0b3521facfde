// The link import at start-up: the medium check, the handshake with the launch point, the
// copying of its files into the program folder and the merge of its ledger copy.
//
// Handshake files in the link folder: F_L.ID (the launch point wrote new data unless it starts
// with "USED") and F_T.ID (the treasurer exported and the launch point has not taken it yet).
//   F_L.ID not "USED"   -> imported; F_L.ID becomes "USED", F_T.ID is erased
//   F_L.ID "USED"       -> nothing new
//   F_T.ID, no F_L.ID   -> the launch point has not linked since; nothing imported
//   neither             -> a new, lost or wrong medium (see SI1), or, after an export cut short
//                          (EXPORT.FLG here), our own medium half written: nothing imported,
//                          the quit writes it again
// While the import runs, LLINK.FLG and SECURE.DBF (the account view as it was) lie in the
// program folder; a start that finds them puts the ledger back.
//
// Everything taken is read from the medium once and checked before anything is copied
// (link_folder.h, link_tables.h): when the medium is damaged (a link or a folder in place of a
// link file, a table cut short or missing a field this program reads, two names for one file)
// nothing at all is taken, a message names the file, the ledger stays exactly as it was, and
// the run goes on in no-link mode, so that the quit does not write over the medium before the
// launch point has written it again. Each file is written beside its target and renamed into
// place.
#pragma once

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

}  // namespace tbk::link
