/*
 * Turns the ledger's account totals into the mail-merge files and packs them. MERGE drives the
 * run: merge_records joins each account to its member-list record, and that one vector then feeds
 * the tables, the report, the statement PDFs and the package. MERGE and its helpers change the
 * vector in place, blanking unusable e-mail addresses and adding PDF names, so later steps depend
 * on earlier ones. Old reports must be deleted before new statements are written, and the PDFs are
 * made from those statements. Packing comes last, by PKZIP.EXE when the program folder has it,
 * otherwise by write_package.
 */
#include "accounts/mail_merge.h"

#include <algorithm>

#include "accounts/account_summary.h"
#include "accounts/batch_statements.h"
#include "accounts/file_stem.h"
#include "accounts/members.h"
#include "accounts/merge_files.h"
#include "accounts/tables.h"
#include "platform/os/dir.h"
#include "platform/os/drives.h"
#include "platform/os/error_handler.h"
#include "platform/os/file.h"
#include "platform/os/shell.h"
#include "platform/os/zip_file.h"
#include "platform/term/console.h"
#include "tariff/class_queries.h"
#include "ui/msg_box.h"
#include "ui/report_file.h"
#include "ui/report_pdf.h"
#include "ui/report_viewer.h"
#include "ui/settings.h"
#include "ui/text_helpers.h"
#include "ui/yn_box.h"

namespace tbk::accounts {

namespace {

using db::Money;
using ui::report_line;

std::filesystem::path in_folder(std::string_view name) { return os::program_folder() / name; }

std::string n_text(std::size_t n) { return std::to_string(n); }
std::string amount(Money m) { return db::LTRIM(m.str(10)); }

// Steps 1 to 3: one record per account, with the member list's contact details.
std::vector<MergeRecord> merge_records(const LedgerTotals& totals, FileStems& stems) {
  std::vector<MergeRecord> out;
  out.reserve(totals.accounts.size());
  db::Table& p = pilots();
  for (const AccountTotals& a : totals.accounts) {
    MergeRecord r;
    r.name = a.name;
    r.balance = a.balance();
    r.date = a.latest;
    // Set for every account before it is known whether statement files are wanted, so a name here
    // does not mean that the file exists. make_statement_pdfs and write_package therefore test for
    // the file itself.
    r.statement = stems.file(a.name);
    // find_name gives 0 when the account holder is not in the member list. The record then keeps
    // its name, balance, date and statement name but has blank contact fields, so MERGE counts it
    // as un-contactable.
    if (const std::uint32_t n = find_name(p, kPilotsOrder, a.name)) {
      const db::Rec m = p.rec_at(n);
      r.email = db::TRIM(m.get_str("EMAIL"));
      for (std::size_t i = 0; i < r.addr.size(); ++i)
        r.addr[i] = db::TRIM(m.get_str("ADDR" + std::to_string(i + 1)));
      r.phone = db::TRIM(m.get_str("PHONE"));
      r.number = db::TRIM(m.get_str("NUMBER"));
    }
    out.push_back(std::move(r));
  }
  return out;
}

// Filled by the first loop of MERGE and read by merge_report. Both sums are held as positive
// amounts: balances of 20.00, -15.00 and -5.00 give credits 20.00 and debts 20.00. The pointers
// refer to elements of MERGE's records vector, so it must not grow, shrink or be reordered while
// they are in use.
struct Counts {
  Money credits, debts;
  std::size_t contactable = 0, with_email = 0;
  std::vector<const MergeRecord*> uncontactable_debtors;
  std::size_t uncontactable = 0;
};

// The names list's statement stems: the files a statement run may have left.
std::set<std::string> statement_stems() {
  db::Table& a = allname();
  const int field = a.field_index("NAME");
  std::vector<std::string> names;
  for (std::uint32_t r = 1, n = a.reccount(); r <= n; ++r)
    if (a.visible(r)) names.emplace_back(a.rec_at(r).raw(field));
  // FileStems is given the complete list of visible names before the first stem is asked for.
  // Equal stems fold into one in the set, which is enough for a membership test.
  FileStems stems(names);
  std::set<std::string> out;
  for (const std::string& n : names) out.insert(stems.stem(n));
  return out;
}

// Works out the stems once and lets own_txt_file decide on each .TXT file, so a file with any
// other stem stays. It has to run before PER_STAT and merge_report, since the files they write
// could pass the same test and be erased.
void delete_old_reports() {
  const std::set<std::string> stems = statement_stems();
  for (const os::DirEntry& e : os::list_folder(os::program_folder(), "*.TXT")) {
    if (!own_txt_file(e.name, stems)) continue;
    try {
      os::erase_file(in_folder(e.name));
    } catch (const os::OsError&) {
      // A report still held open elsewhere is replaced when its statement is written.
    }
  }
}

std::string drive_and_folder() {
  const std::filesystem::path here = os::current_folder();
  // Falls back to the system's own form of the path when the folder has no DOS equivalent.
  return os::dos_path_of(here).value_or(here.string());
}

void merge_report(const LedgerTotals& totals, const std::vector<MergeRecord>& records,
                  const Counts& c, bool statements) {
  const std::string rule = "    " + std::string(72, '-');
  ui::SET_PRNT("MERGE.TXT");
  report_line("");
  report_line("    ACCOUNT BALANCE MAILMERGE REPORT for accounts upto " + db::CDOW(totals.latest) +
              " " + db::DTOC(totals.latest));
  report_line("");
  report_line("    SUMMARY:");
  report_line("    --------");
  report_line("       Total value of members credits (liabilities): " + amount(c.credits));
  report_line("       Total value of members collectable debts:     " + amount(c.debts));
  report_line("");
  // Debtors are a subset of the un-contactable accounts, as MERGE adds a pointer only after
  // counting the account, so the unsigned subtraction below cannot wrap. With 5 un-contactable
  // accounts and 2 pointers the line reads 2 in debt, 3 not in debt.
  const std::size_t debtors = c.uncontactable_debtors.size();
  report_line("       Total number of members accounts  " + n_text(records.size()));
  report_line("       Number of contactable members     " + n_text(c.contactable));
  report_line("       Number of un-contactable members  " + n_text(c.uncontactable) + " (" +
              n_text(debtors) + " in debt, " + n_text(c.uncontactable - debtors) +
              " not in debt.)");
  report_line("");
  report_line(rule);
  report_line("    WHAT TO DO:");
  report_line("    -----------");
  if (debtors > 0) {
    report_line("       The following " + n_text(debtors) +
                " 'un-contactable debtors' need some detective work:");
    report_line("");
    for (const MergeRecord* r : c.uncontactable_debtors) {
      // Only negative balances reach this list, so the sign is turned for print: a balance of
      // -12.50 shows as "owes 12.50".
      std::string line = "       " + db::PADR(r->name, kNameWidth) + "  " +
                         tariff::MEMBER_TYP(r->name, false) + "  owes " + (-r->balance).str(7);
      if (IS_NON_MEM(r->name)) line += " Now non-memb, so close accnt?";
      report_line(line);
    }
    report_line("");
  }
  report_line("       Data files for the " + n_text(c.contactable) +
              " contactable members have been created in:");
  report_line("       " + drive_and_folder());
  report_line("");
  report_line("       These are:");
  report_line("       EMAIL.DBF   " + db::STR(static_cast<double>(c.with_email), 4) +
              " records.                        Merge them to email.");
  report_line("       SMAIL.DBF   Only Debtors  (no email addresses)   Merge them to print.");
  report_line("       EMAIL.CSV and SMAIL.CSV hold the same records as UTF-8 CSV text.");
  report_line("");
  report_line("       Use each in turn as a mailmerge datasource in Microsoft WORD.");
  report_line("        ");
  if (statements)
    report_line("       There are also " + n_text(records.size()) +
                " statement files with a .TXT extension.");
  report_line(rule);
  report_line("    INFORMATION FOR PROGRAMER:");
  report_line("    --------------------------");
  report_line("       The following fields/types exist in the data files:");
  report_line("         FIELD NAME                                FIELD TYPE");
  report_line("         ----------                                ----------");
  for (const char* line : {"         NAME   Eg: FRED BLOGGS                     Char",
                           "         FIRST  Eg: FRED                            Char",
                           "         BALANCE  (of account. + or -)              Num",
                           "         CBALANCE (Positive value of balance)       Char",
                           "         EMAIL                                      Char",
                           "         ADDR1 to ADDR5 (Postal address)            Char",
                           "         PHONE                                      Char",
                           "         DATE (of last account entry for NAME)      Date",
                           "         NUMBER (membership number of NAME)         Char",
                           "         STATEMENT (Statement Filename for NAME)    Char"})
    report_line(line);
  if (!statements) report_line("         (STATEMENT is blank as none were produced in this run)");
  report_line("");
  report_line(rule);
  report_line("      Report produced on " + db::CDOW(ui::settings().SYS_DATE) + " " +
              db::DTOC(ui::settings().SYS_DATE));
  ui::FOOTER();
  // The report has to be closed here, because MERGE opens MERGE.TXT for display straight after
  // this call.
  ui::close_report();
}

// Step 11 with the club's own compressor: run as the command line it always had.
bool run_pkzip(const std::filesystem::path& pkzip, bool statements) {
  // PKZIP adds to an archive that already exists, so without this step files from an earlier run
  // would remain in the package.
  os::erase_file(in_folder("MERGE.ZIP"));
  std::vector<std::string> argv = {pkzip.string(), "MERGE", "EMAIL.DBF", "SMAIL.DBF", "ALL.CSV"};
  if (statements) {
    argv.push_back("*.TXT");
    argv.push_back("*.PDF");
  }
  os::RunOptions options;
  options.input = std::string();
  int status = os::run_program(argv, options);
  // The program is there but could not be started directly, so it is tried once more as a shell
  // script. The insert moves its path to argv[1], and the arguments after it keep their order.
  if (status == os::kNotStarted && os::program_found(argv[0])) {
    argv.insert(argv.begin(), "/bin/sh");
    status = os::run_program(argv, options);
  }
  return status == 0;
}

// Step 11 without it: the package packed here, with only the files of this run.
bool write_package(const std::vector<MergeRecord>& records, bool statements) {
  std::vector<std::string> names = {"EMAIL.DBF", "SMAIL.DBF", "ALL.CSV", "EMAIL.CSV", "SMAIL.CSV"};
  if (statements) {
    // Files are taken by the names in the records and only when they exist, so a statement or PDF
    // that was not made is passed over, as is a .TXT or .PDF in the folder that no record names.
    for (const MergeRecord& r : records)
      for (const std::string* name : {&r.statement, &r.pdf})
        if (!name->empty() && os::file_exists(in_folder(*name))) names.push_back(*name);
    names.push_back("MERGE.TXT");
  }
  // The five fixed names stay in front and only what follows is sorted, which std::unique needs to
  // find repeats. The 5 must match the length of the initial list. Without statements the range is
  // empty and both calls do nothing.
  std::sort(names.begin() + 5, names.end());
  names.erase(std::unique(names.begin() + 5, names.end()), names.end());
  try {
    os::write_zip(in_folder("MERGE.ZIP"), os::program_folder(), names);
    return true;
  } catch (const os::OsError&) {
    ui::MSG_BOX(10, 10, ui::settings().RED_COL, "MERGE.ZIP could not be written", 3);
    return false;
  }
}

// Each statement file's PDF beside it, for e-mail. When one cannot be made (the font missing,
// a full disk) that is said once and the run goes on without the rest.
void make_statement_pdfs(std::vector<MergeRecord>& records) {
  std::vector<std::filesystem::path> files;
  // Runs parallel to files: of[i] is the record whose statement is files[i]. Records without a
  // statement on disk are in neither, so an index here is not an index into records.
  std::vector<MergeRecord*> of;
  for (MergeRecord& r : records) {
    if (r.statement.empty() || !os::file_exists(in_folder(r.statement))) continue;
    files.push_back(in_folder(r.statement));
    of.push_back(&r);
  }
  // Matching results by position relies on made.written following the order of files without gaps.
  // After an error it may be shorter, and the records beyond its end keep an empty pdf.
  const ui::ReportPdfs made = ui::write_report_pdfs(files);
  for (std::size_t i = 0; i < made.written.size(); ++i)
    of[i]->pdf = made.written[i].filename().string();
  if (made.error)
    ui::MSG_BOX(10, 2, ui::settings().RED_COL,
                "PDF not written: " + ui::fit_name(made.error->what(), 52), 3);
}

void package_made() {
  const auto& s = ui::settings();
  const term::SavedArea screen = term::save_screen();
  term::clear_screen();
  ui::MSG_BOX(10, 2, s.MESS_COL, "MERGE.ZIP contains the files needed for mailmerge", ui::kStay);
  ui::MSG_BOX(13, 2, s.MESS_COL, "It is in " + ui::fit_name(drive_and_folder(), 60), ui::kStay);
  ui::MSG_BOX(16, 2, s.MESS_COL, "Hit a key to continue...", 0);
  term::restore_screen(screen);
}

}  // namespace

bool EMAILADDR(MergeRecord& r) {
  const std::string address = db::ALLTRIM(r.email);
  const std::size_t at = address.find('@');
  const std::size_t dot = address.rfind('.');
  const bool usable =
      !address.empty() && at != std::string::npos && dot != std::string::npos && dot > at + 1;
  if (!usable) r.email.clear();
  return usable;
}

bool SMAILADDR(const MergeRecord& r) {
  return !(db::ALLTRIM(r.addr[0]).empty() && db::ALLTRIM(r.addr[1]).empty() &&
           db::ALLTRIM(r.addr[2]).empty());
}

void MAKETXT(const std::vector<MergeRecord>& records) {
  std::string text;
  for (const MergeRecord& r : records) {
    // A record without a membership number gets no line, so ALL.CSV can have fewer lines than
    // there are accounts.
    if (db::ALLTRIM(r.number).empty()) continue;
    text += "'" + db::TRIM(r.number) + "','" + db::TRIM(r.statement) + "'," +
            db::ALLTRIM(r.balance.str(10)) + "\r\n";
  }
  // 0x1A is the end-of-file mark of DOS text files.
  text += '\x1A';
  os::write_file(in_folder("ALL.CSV"), text);
}

bool own_txt_file(std::string_view file_name, const std::set<std::string>& statement_stems) {
  if (!os::is_dos_name(file_name) || !file_name.ends_with(".TXT")) return false;
  // Lower case anywhere in the name rules the file out, even where is_dos_name accepts it.
  if (std::any_of(file_name.begin(), file_name.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
    return false;
  // Dropping the four characters of ".TXT" leaves the stem: "MERGE.TXT" is tested as "MERGE". The
  // ends_with test above guarantees that the name is long enough.
  const std::string stem(file_name.substr(0, file_name.size() - 4));
  return reserved_stem(stem) || statement_stems.contains(stem);
}

void MERGE() {
  const os::ErrorScope scope("the mail-merge export");
  const auto& s = ui::settings();
  const LedgerTotals totals = ledger_totals();
  FileStems stems = FileStems::of_names_list();
  std::vector<MergeRecord> records = merge_records(totals, stems);
  // MERGE.DBF and ALL.CSV are written before the contact checks and the question about statements.
  // They therefore cover un-contactable accounts too, and MERGE.DBF keeps e-mail addresses that
  // EMAILADDR blanks below.
  write_merge_table(in_folder("MERGE.DBF"), records);
  MAKETXT(records);

  Counts c;
  std::vector<bool> keep(records.size(), true);
  for (std::size_t i = 0; i < records.size(); ++i) {
    MergeRecord& r = records[i];
    if (r.balance > Money()) c.credits += r.balance;
    if (r.balance < Money()) c.debts -= r.balance;
    // Must come before the split into e-mail and post, which looks only at whether r.email is
    // empty. An account with an unusable address but a postal one still counts as contactable.
    const bool email = EMAILADDR(r);
    if (email || SMAILADDR(r)) {
      ++c.contactable;
      if (email) ++c.with_email;
      continue;
    }
    keep[i] = false;
    ++c.uncontactable;
    if (r.balance < Money()) c.uncontactable_debtors.push_back(&r);
  }

  const bool statements =
      ui::YN_BOX(10, 10, s.QUE_COL, "Create statement files?    Y/N", true, std::nullopt);
  if (statements) {
    delete_old_reports();
    std::vector<std::string> names;
    names.reserve(totals.accounts.size());
    for (const AccountTotals& a : totals.accounts) names.push_back(a.name);
    PER_STAT(names, 0);
    make_statement_pdfs(records);
  }
  merge_report(totals, records, c, statements);
  ui::DISPLAY_IT("MERGE.TXT");

  std::vector<MergeRecord> email, smail;
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (!keep[i]) continue;
    // Works on a copy, since the twisted name and blanked statement are meant for the final tables
    // alone and records is still needed for packing.
    MergeRecord r = records[i];
    const std::size_t comma = r.name.find(',');
    // Has to be read from the stored name before TWIST replaces it. "BLOGGS,FRED" gives "FRED"; a
    // name without a comma gives no forenames.
    r.first = comma == std::string::npos ? std::string() : db::TRIM(r.name.substr(comma + 1));
    r.name = ui::TWIST(r.name);
    if (!statements) r.statement.clear();
    // An account with an e-mail address goes to EMAIL whatever its balance. One with only a postal
    // address goes to SMAIL when in debt, and otherwise to neither, so the two tables together can
    // hold fewer records than the report's contactable count.
    if (!r.email.empty())
      email.push_back(std::move(r));
    else if (r.balance < Money())
      smail.push_back(std::move(r));
  }
  write_merge_table(in_folder("EMAIL.DBF"), email);
  write_merge_table(in_folder("SMAIL.DBF"), smail);
  os::write_file(in_folder("EMAIL.CSV"), merge_csv(email));
  os::write_file(in_folder("SMAIL.CSV"), merge_csv(smail));

  // records still name every statement file, also where the final tables leave it blank.
  bool packed;
  if (const auto pkzip = os::find_nocase(os::program_folder(), "PKZIP.EXE"))
    packed = run_pkzip(*pkzip, statements);
  else
    packed = write_package(records, statements);
  if (packed) package_made();
}

}  // namespace tbk::accounts
