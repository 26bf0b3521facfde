/*
 * Checks two small settings: the printer port, chosen from a menu by DOS_SET and kept in
 * DOSPRN.PRN, and the date format that SET_DATE_F takes from the parameter record. The port tests
 * queue the keys before the call, and later calls start from what the file then holds.
 */
#include "store/printer_port.h"

#include "platform/db/xbase.h"
#include "store/date_format.h"
#include "store/parms_fixture.h"

namespace tbk::store {
namespace {

class PrinterPortTest : public test::ParmsTest {};

TEST_F(PrinterPortTest, ChoiceIsWrittenWithCrLfAndEndOfFile) {
  capture_at_keys();
  keys("{DOWN}{ENTER}");
  EXPECT_EQ(DOS_SET(), "LPT2");
  EXPECT_EQ(club.read("DOSPRN.PRN"), "LPT2\r\n\x1A");
  EXPECT_NE(screens.at(0).row_text(10, 20, 40).find("Select valid print device"),
            std::string::npos);
  keys("{ENTER}");  // starts on the stored port
  EXPECT_EQ(DOS_SET(), "LPT2");
}

TEST_F(PrinterPortTest, EscReturnsTheSettingAsItWas) {
  keys("{ESC}");
  EXPECT_EQ(DOS_SET(), "");
  EXPECT_FALSE(club.exists("DOSPRN.PRN"));
  club.write("DOSPRN.PRN", "COM1\r\n\x1A");
  keys("{ESC}");
  EXPECT_EQ(DOS_SET(), "COM1");
  keys("{DOWN}{ENTER}");  // from COM1 to COM2
  EXPECT_EQ(DOS_SET(), "COM2");
}

TEST_F(PrinterPortTest, AFileNamingNoPortStartsOnTheFirst) {
  // PRN is not on the menu: Esc hands it back unchanged, while Enter takes the first port.
  club.write("DOSPRN.PRN", "PRN\r\n\x1A");
  keys("{ESC}");
  EXPECT_EQ(DOS_SET(), "PRN");
  keys("{ENTER}");
  EXPECT_EQ(DOS_SET(), "LPT1");
  EXPECT_EQ(printer_port_setting(), "LPT1");
}

TEST_F(PrinterPortTest, StoredDateFormat) {
  struct Case {
    const char* letter;
    bool four;
    const char* form;
  };
  const Case cases[] = {
      {"B", false, "dd/mm/yy"},  {"A", false, "mm/dd/yy"},  {"J", false, "yy/mm/dd"},
      {"B", true, "dd/mm/yyyy"}, {"A", true, "mm/dd/yyyy"}, {"J", true, "yyyy/mm/dd"},
      {" ", false, "dd/mm/yy"},  {"Q", false, "dd/mm/yy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.letter) + (c.four ? " four" : " two"));
    // Starts each case from a known format, so one left by the case before cannot pass for the
    // result.
    db::set_date_form("yyyy/mm/dd");
    parms().put_str("DATE_FORM", c.letter);
    SET_DATE_F(c.four);
    EXPECT_EQ(db::settings().date_form, c.form);
  }
  db::reset_settings();
}

}  // namespace
}  // namespace tbk::store
