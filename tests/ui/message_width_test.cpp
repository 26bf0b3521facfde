// Every message box, question and date box the program can show fits the 80-column screen,
// each at its own place and with the longest values its changing parts can take.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/xbase.h"
#include "ui/date_box.h"
#include "ui/msg_box.h"
#include "ui/yn_box.h"
#include "ui_fixture.h"

namespace tbk::ui {
namespace {

namespace fs = std::filesystem;

// Selects the function that draws an entry and the width rule it must meet. For the same text a
// date box needs seven columns more than a question, and a question must end one column earlier
// than a message.
enum class Box { Message, Question, Date };

// One box as a caller shows it. row and col are the arguments of the call, so they name the box's
// top left corner and the text appears one row lower. text is kept as it is before centring,
// because both tests search for it in that form. An entry that leaves out padded gets 0 from the
// default, and its text is then passed on unchanged.
struct Shown {
  Box box;
  int row, col;
  std::string text;
  int padded = 0;  // the width the caller centres the text in (and would cut it to)
};

// The widest text a question can have at column 0: 0 + 73 + 6 = 79, which is the limit for a
// question. At 74 the centred questions would fail, while centred messages, allowed to reach 80,
// would still pass.
constexpr int kCentred = 73;

// The widest values of the parts that change.
const std::string kName = "ABCDEFGHIJ,KLMN";     // a member name, 15 characters
const std::string kClass = "ABCDEFGH";           // a membership class, 8 characters
// Ten characters. The longest text it goes into is the transfer of a credit, with two member
// names: 20 characters up to the amount, 10 for the amount, then 6 + 15 + 4 + 15 + 1, which makes
// 71 of the 73 allowed.
const std::string kAmount = "9999999.99";        // a balance as a message shows it
// A run of one letter is enough, as only the length counts. The question about an aircraft
// registration becomes 38 + 20 + 7 = 65 characters, and at column 1 it ends at 1 + 65 + 6 = 72.
const std::string kItem = std::string(20, 'I');  // a sundry item's name
const std::string kDate = "31/12/2026";          // a date in the widest date format
const std::string kLinkPath = "K:\\VNTRL_T\\";
// 64 characters, longer than the 40 it is fitted to, so the entries hold a name that really has
// been cut: three dots, 33 letters and the extension.
const std::string kLongFile = std::string(60, 'R') + ".TXT";  // a name found in a folder
const std::string kLongPath = "/home/treasurer/clubs/downland/VNTRL_P/MONTHEND.TXT";

// Builds the list both tests work from: the first draws each entry, the second looks in the texts
// for the literals found in the sources. When a box is added or reworded, its entry must hold each
// literal of the call unbroken, with the changing parts at their widest. The same wording can
// stand here more than once, since whether it fits depends on its column and kind.
std::vector<Shown> every_box() {
  // 40 is the most one of the link messages can take: "Reading " is 8, the name 40, " from Link on
  // " 14 and the link path 11, exactly the 73 it is centred in. One character more and the
  // centring would cut it.
  const std::string file40 = fit_name(kLongFile, 40);
  // The path has 51 characters, so this is three dots and its last 26:
  // "...nland/VNTRL_P/MONTHEND.TXT". In the overwrite question it makes 29 + 36 = 65 characters,
  // and at column 7 that ends at 78 of the 79 allowed.
  const std::string path29 = fit_name(kLongPath, 29);
  // Each entry reads kind, row, column, text and, where the caller centres the text, the width it
  // does so in. That width need not be kCentred: the memo questions use 69 at column 2, which ends
  // at 2 + 69 + 6 = 77.
  return {
      // The toolkit.
      {Box::Message, 17, 30, "Needs a comma within it, not at start or end"},
      {Box::Message, 22, 0, "NO ITEMS"},
      {Box::Message, 10, 0, "Must be equal to or later than 01/03/2024", kCentred},
      {Box::Message, 10, 0, "Must be earlier than or equal to 01/03/2024", kCentred},
      {Box::Message, 10, 35, "BUSY"},
      {Box::Question, 10, 10, "Make a selection?     Y/N"},
      // Colours, the clock.
      {Box::Message, 22, 0, "PICK DIFFERENT COLOURS"},
      {Box::Question, 22, 0, "COLOR? (Y)  (else MONOCHROME)   Y/N?"},
      {Box::Question, 22, 0, "RE-SET TO SYSTEM DEFAULT? Y/N"},
      {Box::Message, 12, 0, "The computer's clock could not be set (it needs the administrator)",
       kCentred},
      {Box::Date, 14, 20, "Enter new date"},
      {Box::Question, 12, 3, "Is it   2359 hrs      Wednesday   September 30,   2026?    (Y/N)",
       64},
      // Reports: the viewer, printing, the report list, printing to a file.
      {Box::Message, 22, 0, "Error.   Cannot find file: " + file40},
      {Box::Message, 22, 0, "Cannot find file: " + file40},
      {Box::Question, 10, 10, "Printer Off Line.   Turn ON & Retry?  Y/N"},
      {Box::Message, 10, 10, "Printing to Windows..."},
      {Box::Message, 10, 10, "Printing to Windows FAILED."},
      {Box::Message, 10, 27, "NO REPORTS EXIST"},
      {Box::Question, 10, 2, "DELETE FILE " + file40 + "?  Y/N"},
      {Box::Message, 10, 2, "Cannot delete " + file40},
      {Box::Message, 13, 2, "PDF written: " + fit_name(kLongPath, 56)},
      {Box::Message, 13, 2, "PDF not written: " + fit_name(kLongPath + ": Permission denied", 52)},
      // Account reports, warning limits, the mail-merge export.
      {Box::Question, 10, 0, "Adjust the Account Warning Limits?    Y/N", kCentred},
      {Box::Question, 10, 0,
       "All accounts are within WARNING LIMITS -9999.99 & 99999.99  Adjust?   Y/N", kCentred},
      {Box::Question, 10, 0,
       "All accounts are within WARNING LIMITS -99999.99 & 99999.99 Adjust?   Y/N", kCentred},
      {Box::Question, 10, 10, "Create statement files?    Y/N"},
      {Box::Message, 10, 10, "MERGE.ZIP could not be written"},
      {Box::Message, 10, 2, "PDF not written: " + fit_name(kLongPath + ": No space left", 52)},
      {Box::Message, 10, 2, "MERGE.ZIP contains the files needed for mailmerge"},
      {Box::Message, 13, 2, "It is in " + fit_name(kLongPath, 60)},
      {Box::Message, 16, 2, "Hit a key to continue..."},
      {Box::Question, 10, 2, "DELETE ALL REPORT FILES? Y/N"},
      {Box::Message, 10, 10, "Use only letters & numbers"},
      {Box::Message, 13, 22, "Printing to file aborted"},
      {Box::Question, 14, 22, "Filename: ABCDEFGH.TXT  ok?  (Y/N)"},
      {Box::Question, 14, 7, path29 + " already exists. Overwrite it? (Y/N)"},
      {Box::Message, 15, 7, "Printing to file " + path29 + " aborted."},
      {Box::Message, 13, 7, "Printing to file " + path29 + " complete."},
      {Box::Message, 13, 7, "Printing to file " + path29 + " FAILED."},
      // The shell.
      {Box::Message, 10, 0, "Warning. This program is running a root directory.", kCentred},
      {Box::Message, 12, 0, "Please make a folder and move all the files there", kCentred},
      {Box::Message, 14, 0, "then run it again from that folder. Hit a key", kCentred},
      {Box::Message, 10, 10, "Setting data link drive to K: for this media"},
      {Box::Message, 10, 23, "! Program in Browse Mode !"},
      {Box::Message, 12, 0, "Last Data Link failed. About to restore last Account file. Hit a key",
       kCentred},
      {Box::Message, 12, 0, "Last Data Link failed. Saved Account copy is damaged. Hit a key",
       kCentred},
      {Box::Message, 12, 0, "Last Archive failed. About to restore.    Hit a key", kCentred},
      {Box::Message, 12, 0, "Last Archive failed. Saved Account copy is damaged. Hit a key",
       kCentred},
      {Box::Question, 10, 0, "No debt interest is due yet.     View Debt Browser?   Y/N", kCentred},
      {Box::Question, 21, 28, "QUIT?   Y/N"},
      {Box::Message, 10, 10, "Running BATCH FILE \"TBKRE.BAT\""},
      {Box::Message, 10, 10, "No TBKRE.BAT file.   Hit a key"},
      // Settings.
      {Box::Question, 10, 0, "Is the media in K: a removable disk? (Eg: USB memory stick)",
       kCentred},
      {Box::Message, 11, 0, "Setting to autoset link drive letter for this media..", kCentred},
      // The link.
      {Box::Message, 22, 0,
       "Insert Treasurers Link in K:  or check write-protect is off.  Hit a key.", kCentred},
      {Box::Message, 22, 0, "Check media is in drive K:   & write-protect is OFF.   Hit a key.",
       kCentred},
      {Box::Message, 22, 0, "Wrong media.   Needs Tollbook Link.   Hit a key.", kCentred},
      {Box::Message, 22, 0, "Bad ID write. Error code TBK02.   Hit a key.", kCentred},
      {Box::Message, 22, 0, "Starting new link using K: for Treasurer system. Hit a key", kCentred},
      {Box::Message, 22, 0, "Discard old, & mark new media in K: as \"Tollbook Link\"   Hit a key.",
       kCentred},
      {Box::Question, 22, 0, "This Link will OVERWRITE ACCOUNT!    CONFIRM  Y/N", kCentred},
      {Box::Message, 22, 0, "Link file " + file40 + " is damaged.  Hit a key", kCentred},
      {Box::Message, 22, 0,
       fit_name("GLIDERS.DBF: record 4294967295, field CONTRIBUTN: \"-999.988888888888888\" is "
                "not a number",
                62) +
           "  Hit a key",
       kCentred},
      {Box::Message, 22, 0, "Link folder K:\\VNTRL_T is a link, not a folder.  Hit a key.",
       kCentred},
      {Box::Message, 22, 0, "Some Link numbers were too large (*****) and read as 0.  Hit a key",
       kCentred},
      {Box::Message, 22, 0,
       "Check " + fit_name("GLIDERS.DBF record 4294967295, field CONTRIBUTN", 50) + ".  Hit a key",
       kCentred},
      {Box::Message, 22, 0, "... and 4294967295 more.  Hit a key", kCentred},
      {Box::Message, 22, 0, "The last export to the Link did not finish.  Hit a key", kCentred},
      {Box::Message, 22, 0, "It will be written again when you quit.  Hit a key", kCentred},
      {Box::Message, 22, 0, "Nothing imported.  Account unchanged.  NO DATA LINK MODE.  Hit a key",
       kCentred},
      {Box::Message, 22, 0, "Reading " + file40 + " from Link on " + kLinkPath, kCentred},
      {Box::Message, 22, 0, "Start with a link from the VANTREL Ferrule system.   Hit a key",
       kCentred},
      {Box::Question, 22, 0, "Starting new drive, or old media discarded or lost?", kCentred},
      {Box::Message, 22, 0, "Hit a key, & Re-run with correct Treasurer Link media in place",
       kCentred},
      {Box::Message, 22, 0,
       "Note:   For compatibilty FRL should be version 76 or higher.  Hit a key", kCentred},
      {Box::Message, 22, 0, "WAIT PLEASE, writing to Link " + kLinkPath, kCentred},
      {Box::Message, 22, 0, "ERROR  Treasurer's Link NOT updated.    Hit a key", kCentred},
      {Box::Question, 10, 0, "Have you made changes to Membership Classes and Launch Fees?  Y/N",
       kCentred},
      {Box::Question, 10, 0, "Have you made changes to Sundry Sale Items?  Y/N", kCentred},
      {Box::Date, 10, 5, "When do you want these changes to be applied?"},
      {Box::Message, 10, 0,
       "OK. Changes will be effective from 31/12/26 after next link.  Hit a key.", kCentred},
      // The tariff: classes and launch fees, launch types, exceptions, launch-fee groups.
      {Box::Message, 10, 10, "Not available yet"},
      {Box::Message, 12, 20, "      ALREADY IN LIBRARY      "},
      {Box::Message, 22, 0, "Library full, edit or delete an existing entry", kCentred},
      {Box::Question, 12, 20, "Is " + kClass + " a SOLO FLYING class of member? Y/N"},
      {Box::Question, 12, 20, "Ask launch type when Joining Up?  Y/N"},
      {Box::Question, 12, 20, "Will " + kClass + " class be used for PARTY JOINUPS?  Y/N"},
      {Box::Question, 12, 20, "Force a proxy payer for " + kClass + " class?    Y/N"},
      {Box::Question, 12, 20, "Apply a different rate after the first flight?    Y/N"},
      {Box::Question, 12, 20, "Enter address & phone details when joining up?    Y/N"},
      {Box::Question, 12, 20, " Delete " + kClass + " ? (Y/N)"},
      {Box::Question, 12, 19, "Edit " + kClass + " but preserve its context. Proceed? (Y/N)"},
      {Box::Question, 12, 20, "Help for this?  Y/N"},
      {Box::Question, 12, 20, "Is a tow plane needed? Y/N"},
      {Box::Message, 22, 15, "Library full, edit or delete an existing entry"},
      {Box::Message, 22, 23, "      ALREADY IN LIBRARY      "},
      {Box::Message, 22, 26, "Fixed entry cannot edit"},
      {Box::Message, 22, 25, "Fixed entry cannot delete"},
      {Box::Question, 12, 21, " Delete " + std::string(20, 'E') + " ? (Y/N)"},
      {Box::Message, 10, 0, "SET SOME KEYS FIRST", kCentred},
      {Box::Message, 10, 0, "Launch Fees have been updated. Hit a key.", kCentred},
      {Box::Question, 10, 10, "Assign all the ungrouped as Keys (with no links)?  y/n"},
      // The tariff: aircraft, the soaring unit, the private-glider increase.
      {Box::Message, 20, 4, "  ALREADY IN LIBRARY  "},
      {Box::Question, 12, 5, "Delete ABC ?  (Y/N)"},
      {Box::Question, 12, 40, "Same rate for DUAL or SOLO?  Y/N"},
      {Box::Question, 13, 31, "Edit?    Y/N"},
      {Box::Question, 13, 13, "Apply to Winch (or Motor) Launches only?    Y/N"},
      // Accounts.
      {Box::Message, 10, 10, "Entry aborted.  Hit a key"},
      {Box::Message, 10, 0, kName + " has no balance to transfer.  Hit a key", kCentred},
      {Box::Message, 22, 0, "Balance for " + kName + " is already zero.    Hit a key", kCentred},
      {Box::Question, 10, 0,
       "Transfer credit of \x9C" + kAmount + " from " + kName + " to " + kName + "?", kCentred},
      {Box::Question, 10, 0,
       "Transfer debt of \x9C" + kAmount + " from " + kName + " to " + kName + "?", kCentred},
      {Box::Question, 10, 0, "Debit " + kName + " 99999.99 Refundable debit?  (ESC aborts)",
       kCentred},
      {Box::Question, 22, 0,
       "Give a 'Refundable debit' of " + kAmount + " to " + kName + "?    Y/N"},
      {Box::Question, 22, 0, "Write-Off debt of " + kAmount + " for " + kName + "?    Y/N"},
      {Box::Message, 22, 0, "Busy compiling names list", kCentred},
      {Box::Message, 10, 0,
       "No account entries, or maybe archived, report maybe incorrect.  Hit a key", kCentred},
      // Statements.
      {Box::Message, 22, 0, "M1299.DBF cannot be read: its flights are left out.  Hit a key",
       kCentred},
      {Box::Message, 10, 5, "Preparing Statement for KLMN ABCDEFGHIJ  99999 of 99999", 60},
      {Box::Message, 10, 20, "Preparing next statement   ESC aborts", 40},
      {Box::Question, 10, 0, "Ready to print 99999 personal statements?     y/n", kCentred},
      // Debts and interest.
      {Box::Message, 10, 0, "Preparing Debt Analysis for " + kName, kCentred},
      {Box::Message, 12, 0, "Archive _A000001.DBF is damaged and cannot be read.  Hit a key",
       kCentred},
      {Box::Message, 10, 0, "No start date setup for debt charging", kCentred},
      {Box::Message, 10, 0, "Start date for debt charging not yet reached", kCentred},
      {Box::Message, 10, 0, "Debt interest charging is turned OFF", kCentred},
      {Box::Question, 12, 0, "Check the date is 31/12/2026 before saying YES!    Y/N", kCentred},
      {Box::Question, 10, 0, "Interest has been charged.  View Debt Browser?    Y/N", kCentred},
      {Box::Question, 15, 0, "Exit?      Y/N", kCentred},
      // Archives.
      {Box::Message, 10, 0, "Archiving & producing Brought forward balances", kCentred},
      {Box::Message, 12, 0, "Archiving successful", kCentred},
      {Box::Message, 12, 0, "ERROR QUITTING. Re-RUN PROGRAM to recover.    Hit a key", kCentred},
      {Box::Message, 22, 0, "This has data for the Log System, link soon.  Hit a key", kCentred},
      {Box::Message, 20, 0, "Cannot archive account until after Log System link.   Hit a key",
       kCentred},
      {Box::Message, 10, 0, "Account Archive Maybe Due.  Press a key & check correct date",
       kCentred},
      {Box::Question, 10, 0, "Archive account. Do it now?     Y/N", kCentred},
      {Box::Question, 20, 0, "Last Archived *** days ago. Do it now?     Y/N", kCentred},
      {Box::Question, 20, 0, "Set to Auto-prompt for Archive from 31/12/26.  Archive now?     Y/N",
       kCentred},
      {Box::Question, 21, 0, "Confirm archive account now.       Y/N?", kCentred},
      {Box::Message, 10, 0, "_A000002.DBF and _H000002.DBF both exist: both kept.  Hit a key",
       kCentred},
      {Box::Message, 10, 0, "Archive _A000002.DBF is damaged and cannot be read.  Hit a key",
       kCentred},
      {Box::Message, 10, 10, "No Account Archives yet.   Hit a key."},
      {Box::Message, 10, 10, "No earlier archives"},
      {Box::Question, 10, 10, "Exit Browser?         Y/N", 53},
      {Box::Message, 10, 0,
       "Not found. Try searching account archives for KLMN ABCDEFGHIJ  Hit a key.", kCentred},
      {Box::Message, 18, 10, "No archives to search."},
      {Box::Message, 0, 0, "Searching archive level 999 for " + kName, kCentred},
      {Box::Message, 18, 10, "No more to search. " + kName},
      {Box::Message, 10, 10, "No more to search. " + kName},
      {Box::Message, 18, 10, "Nothing found for " + kName},
      {Box::Question, 12, 0, kName + " has no current account.  Start a NEW one?     Y/N",
       kCentred},
      {Box::Message, 13, 0, "Statement for " + kName + " is in PERSONAL ACCOUNTS.  Hit a key",
       kCentred},
      {Box::Message, 12, 10, "Date is out of record range. Hit a key."},
      {Box::Question, 10, 0, "Daily balance summary only?  Y/N", kCentred},
      {Box::Date, 12, 20, "From"},
      {Box::Date, 12, 20, "Upto"},
      {Box::Date, 12, 20, "On"},
      {Box::Date, 12, 20, "From 31/12/26 Upto"},
      // Sundry items and sales.
      {Box::Message, 22, 1, "  ALREADY IN LIBRARY  "},
      {Box::Question, 21, 1, "Delete " + kItem + " ?  (Y/N)"},
      {Box::Question, 19, 1, "Is VAT payable on the sale of " + kItem + "?   Y/N"},
      {Box::Question, 19, 1, "Log an AIRCRAFT REGN with the sale of " + kItem + "?   Y/N"},
      {Box::Message, 17, 27, "     Sale aborted      "},
      {Box::Question, 17, 28, " Details OK?     Y/N  "},
      {Box::Message, 10, 10, "No Sundry Sales found for " + kDate},
      // Banking receipts, the banked receipts report, the launch point's receipts.
      {Box::Question, 10, 0, "EXIT?         Y/N", kCentred},
      {Box::Message, 12, 0, "WARNING. System set NOT VAT, yet VATABLE DEBT ITEMS FOUND. Hit a key.",
       kCentred},
      {Box::Message, 10, 0,
       "Warning " + kClass + " has been setup as a VATABLE MEMBER CLASS.  Hit a key.", kCentred},
      {Box::Message, 12, 0, "This system is setup as NOT VAT REGISTERED!   Hit a key.", kCentred},
      {Box::Message, 10, 0, kName + " owes nothing, Up-Front Payments NOT SETUP.   Hit a key",
       kCentred},
      {Box::Message, 10, 0,
       "Up-Front Payments (ie more than " + kAmount + ") are NOT SETUP.  Hit a key", kCentred},
      {Box::Message, 10, 0, "Cannot auto-allocate this debt, please allocate manually. Hit a key",
       kCentred},
      {Box::Question, 20, 0, "Posting the above receipt to account, are you sure?      y/n",
       kCentred},
      {Box::Question, 10, 5, "Produce BANKED RECEIPTS report?     Y/N", 63},
      {Box::Question, 10, 5, "Produce BANKED RECEIPTS report AGAIN?     Y/N", 63},
      {Box::Date, 12, 20, "From " + kDate + " Upto"},
      {Box::Question, 10, 0, "Include breakdown for each receipt?    Y/N", kCentred},
      {Box::Message, 10, 0,
       "Receipt file has been purged. Report may show zero amounts.  Hit a key", kCentred},
      {Box::Message, 10, 0, "No Receipts, or file has been purged.  Hit a key", kCentred},
      // Memos.
      {Box::Message, 15, 34, "Saved in Outbox"},
      {Box::Message, 15, 32, "No change to memo"},
      {Box::Question, 10, 10, "Delete that Memo?    Y/N", 53},
      {Box::Question, 10, 2, "Memo contains a reference to " + kName + ".  Read it?  Y/N", 69},
      {Box::Question, 10, 2, "Another Memo contains a reference to " + kName + ". Read it?", 69},
      {Box::Message, 12, 25, "Inbox and Outbox are both empty"},
      {Box::Question, 14, 10, "Delete memo to " + kName + "?    Y/N"},
      {Box::Question, 14, 10, "Delete memo from " + kName + "?    Y/N"},
      {Box::Question, 10, 5, "Memo from " + kName + ".  Read it?      Y/N", 63},
      // The flying logs, and the day's takings they read.
      {Box::Message, 10, 10, "M1299.DBF cannot be read: left out"},
      {Box::Message, 22, 10, "TACHO.DBF cannot be read: left out"},
      {Box::Question, 10, 0,
       "The last 999 days, or the last 999 dates flown. Edit these figures?   Y/N", kCentred},
      {Box::Message, 14, 10, "CURR.DAT cannot be written: the limits stay as they were"},
      {Box::Message, 22, 26, "Nobody.   Press a key"},
      {Box::Message, 10, 10, "No flights"},
      {Box::Message, 22, 10, "No Tacho records"},
      {Box::Message, 10, 0, "No Receipts, or file has been purged.  Hit a key", kCentred},
  };
}

class MessageWidth : public test::UiTest {};

// A screen row as its code page 437 bytes.
std::string row_bytes(int row) {
  // One byte for each cell, so the row can be searched for a text just as the caller passed it,
  // including bytes such as \x9C, and a position in the string is also a column on the screen.
  std::string out;
  for (int c = 0; c < term::kCols; ++c)
    out += static_cast<char>(term::console().screen().at(row, c).ch);
  return out;
}

// Each box drawn: its whole text on its row, the box inside the screen. A message box may end
// on column 80, past the edge, because its last column only repeats the blank margin; a
// question's or a date's frame must be seen whole.
TEST_F(MessageWidth, EveryBoxFitsTheScreen) {
  for (const Shown& m : every_box()) {
    // All entries share the same checks, so without the text in the trace a failure would not tell
    // which box it belongs to.
    SCOPED_TRACE(m.text);
    // The length in bytes serves as the width in columns, because these texts hold one byte for
    // each character cell.
    const int len = static_cast<int>(m.text.size());
    if (m.padded > 0) {
      // An assertion, not an expectation: it ends the test at the first text too long for its
      // centring, while the width checks further down report their failure and go on to the next
      // entry.
      ASSERT_LE(len, m.padded) << "centring would cut it";
    }
    // From here the padded text is what is drawn and measured, as blanks added by centring widen
    // the box too. "Archiving successful" has 20 characters but is drawn 73 wide.
    const std::string text = m.padded > 0 ? db::PADC(m.text, m.padded) : m.text;
    const int shown = static_cast<int>(text.size());
    // Comes first for each entry, so that the hook, the keys and the box that follow all work on
    // the same console.
    term::use_headless();
    std::string row_seen;
    // The top line of the frame is on m.row, so the text is one below. It is kept in a variable
    // because the hook needs it while the box is waiting.
    const int row = m.row + 1;
    // Copies the row at the moment a box reads the keyboard, which is when a question or a date is
    // sure to be on the screen; after the call it may have been taken off. If there are several
    // reads, the last one counts. The hook refers to row_seen and row, which live only as long as
    // this pass of the loop.
    term::console().keyboard().on_read([&](int) { row_seen = row_bytes(row); });
    switch (m.box) {
      case Box::Message:
        MSG_BOX(m.row, m.col, "W/N", text, kStay);
        // No key is queued for a message, so its row is read straight after the call instead of
        // relying on the hook.
        row_seen = row_bytes(row);
        // The box takes six columns besides its text and may end on 80. The note about the comma
        // uses that up: column 30 + 44 characters + 6 = 80.
        EXPECT_LE(m.col + shown + 6, term::kCols);
        break;
      case Box::Question:
        // Queued before the call, since YN_BOX does not return until it has been answered. The
        // answer itself is not checked.
        keys("Y");
        YN_BOX(m.row, m.col, "W/N", text, false);
        // One column less than a message may have, so that the right side of the frame is seen. A
        // question centred at column 0 just meets it with 0 + 73 + 6 = 79.
        EXPECT_LE(m.col + shown + 6, term::kCols - 1);
        break;
      case Box::Date:
        keys("{ENTER}");
        // The box opens with a date already filled in, so a single Enter is enough to leave it.
        DATE_BOX(m.row, m.col, "W/N", text, false, db::Date::from_ymd(2026, 12, 31), DATE_ANY);
        // The longest date prompt, about when changes are to be applied, has 45 characters at
        // column 5 and ends at 5 + 45 + 13 = 63.
        EXPECT_LE(m.col + shown + 13, term::kCols - 1);
        break;
    }
    // Removes the hook before row_seen and row go out of scope; a later read would otherwise write
    // through references to variables that are gone.
    term::console().keyboard().on_read({});
    // Searches for the text without its centring blanks. It fails if the text was cut, ran over
    // the edge or was drawn on another row, and prints the row that was seen.
    EXPECT_NE(row_seen.find(m.text), std::string::npos) << row_seen;
  }
}

// --- every box in the program's sources is in the list above ---------------------------------

// The calls that show a box with a text given by the caller, and the screens' own shorthands
// for them.
const char* const kShowers[] = {
    "MSG_BOX",    "YN_BOX",          "DATE_BOX",   "link_message", "recovery_message",
    "mark_drive", "erase_when_free", "ask",        "confirm",      "notice",
    "warn",       "say_red",         "say_purged", "offer_report"};

// Returns an empty string, not an error, for a file that cannot be opened. The scan would then
// find no calls in it, which is one reason why the number of calls is checked at the end.
std::string read_all(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The source without its comments, string and character literals kept.
std::string without_comments(std::string_view src) {
  std::string out;
  for (std::size_t i = 0; i < src.size(); ++i) {
    const char c = src[i];
    // A literal is copied whole, so slashes inside it do not start a comment. A backslash skips
    // the character after it, and so an escaped quote does not end the literal. The loop stops on
    // the closing quote, which the copy includes, and the outer loop steps past it.
    if (c == '"' || c == '\'') {
      const std::size_t start = i;
      for (++i; i < src.size() && src[i] != c; ++i)
        if (src[i] == '\\') ++i;
      out.append(src.substr(start, i - start + 1));
    } else if (c == '/' && i + 1 < src.size() && src[i + 1] == '/') {
      while (i < src.size() && src[i] != '\n') ++i;
      // The inner loop stops on the line break and the outer one steps over it, so it is put back
      // here. Code before and after the comment stays on separate lines.
      out += '\n';
    } else if (c == '/' && i + 1 < src.size() && src[i + 1] == '*') {
      // The search starts after the opening pair, so the star of that pair cannot also serve as
      // the closing one. i then stands on the closing star, and the two increments take it past
      // the slash.
      i = src.find("*/", i + 2);
      // A comment that is never closed drops the rest of the source. Without this exit, adding one
      // to npos would wrap to zero and the scan would start over.
      if (i == std::string_view::npos) break;
      ++i;
    } else {
      out += c;
    }
  }
  return out;
}

// The string literals among a call's arguments, escapes read.
std::vector<std::string> literals_of_call(std::string_view src, std::size_t open) {
  // open is the position of the call's opening bracket, which raises depth to 1; the bracket that
  // brings it back to 0 ends the scan. Literals inside nested calls are collected as well. Quoted
  // text is consumed in one go, so the brackets of "(Y/N)" inside a text do not change the depth.
  std::vector<std::string> out;
  int depth = 0;
  for (std::size_t i = open; i < src.size(); ++i) {
    const char c = src[i];
    if (c == '(') ++depth;
    if (c == ')' && --depth == 0) break;
    // Character literals are stepped over and not returned. This also keeps a quoted bracket or
    // double quote from being taken for code.
    if (c == '\'') {
      for (++i; i < src.size() && src[i] != '\''; ++i)
        if (src[i] == '\\') ++i;
    } else if (c == '"') {
      std::string lit;
      for (++i; i < src.size() && src[i] != '"'; ++i) {
        if (src[i] != '\\') {
          lit += src[i];
          continue;
        }
        const char e = src[++i];
        // Reads at most two hex digits and moves on by the number used. For \x9C i stands on the
        // x, n becomes 2 and i ends on the C, ready for the loop's own step.
        if (e == 'x') {
          std::size_t n = 0;
          lit += static_cast<char>(std::stoi(std::string(src.substr(i + 1, 2)), &n, 16));
          i += n;
        } else {
          lit += e == 'n' ? '\n' : e;
        }
      }
      // Literals written next to each other, which the language joins, are returned separately.
      // Each piece is then looked up by itself, and the joined text in the list contains them all.
      out.push_back(lit);
    }
  }
  return out;
}

// Keeps the list complete. It goes through the .cpp files under src, finds the calls of the
// functions in kShowers and requires each literal in their arguments to occur in a listed text. A
// new shorthand that shows a box has to be added to kShowers, or its texts are not looked at.
TEST_F(MessageWidth, TheListHoldsEveryBoxOfTheSources) {
  const std::vector<Shown> boxes = every_box();
  // Finds the part anywhere in any entry, whatever its kind or position, so a message built from
  // several literals matches through each of its pieces. A literal must be spelled the same in
  // both places, down to the number of blanks.
  auto listed = [&](const std::string& part) {
    for (const Shown& b : boxes)
      if (b.text.find(part) != std::string::npos) return true;
    return false;
  };
  int calls = 0;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(TBK_SOURCE_DIR) / "src")) {
    if (entry.path().extension() != ".cpp") continue;
    const std::string src = without_comments(read_all(entry.path()));
    for (const char* name : kShowers) {
      const std::string_view n = name;
      for (std::size_t at = src.find(n); at != std::string::npos; at = src.find(n, at + 1)) {
        // Takes the name only as a whole word directly followed by a bracket, so "ask" is not
        // found in "task(" nor "confirm" in "confirm_all(". A definition written that way counts
        // too. The cast is needed because isalnum is undefined for negative values, which bytes
        // above 127 can have as plain char.
        const bool whole = (at == 0 || !(std::isalnum(static_cast<unsigned char>(src[at - 1])) ||
                                         src[at - 1] == '_')) &&
                           src.compare(at + n.size(), 1, "(") == 0;
        if (!whole) continue;
        ++calls;
        for (const std::string& lit : literals_of_call(src, at + n.size())) {
          if (lit.size() < 2) continue;  // a colour letter, a separator
          // Capitals, digits and underscores alone pass for a field name, so a one-word text such
          // as "BUSY" is not looked up either; its entry has to be kept up by hand. "NO ITEMS" has
          // a blank and is checked.
          if (lit.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_") == std::string::npos)
            continue;  // a field name the text is built from
          EXPECT_TRUE(listed(lit)) << entry.path().filename().string() << ": \"" << lit
                                   << "\" is shown in a box; add its widest form to the list";
        }
      }
    }
  }
  // Guards against a scan that passes because it saw nothing, for example after the functions were
  // renamed or when the files could not be read.
  EXPECT_GT(calls, 60);
}

// A name that fits comes back unchanged. The 16 characters of the longer one become three dots and
// the last nine, so the extension stays visible.
TEST(FitName, KeepsTheEndOfALongName) {
  EXPECT_EQ(fit_name("REPORT.TXT", 12), "REPORT.TXT");
  EXPECT_EQ(fit_name("ABCDEFGHIJKL.TXT", 12), "...HIJKL.TXT");
  // The dots count towards the width. The sums in every_box() rely on this, as a result three
  // characters longer would overflow the fullest entries.
  EXPECT_EQ(fit_name("ABCDEFGHIJKL.TXT", 12).size(), 12u);
}

}  // namespace
}  // namespace tbk::ui
