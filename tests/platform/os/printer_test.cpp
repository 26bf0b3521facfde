/*
 * Checks where printed bytes go. A TBK_PRINT_ setting for each device holds either a shell
 * command, which gets the bytes on its standard input, or a path, to which they are appended.
 * printer_ready() only asks and print_bytes() sends; both are expected to follow the setting in
 * force at the time of the call.
 */
#include "platform/os/printer.h"

#include <gtest/gtest.h>

#include "support/scoped_env.h"
#include "support/temp_club.h"

namespace tbk::os {
namespace {

using test::ClubTest;
using test::ScopedEnv;

TEST(Printer, DeviceNames) {
  // Case is ignored but nothing is trimmed, so "LPT1 " with a trailing blank is no device.
  EXPECT_EQ(parse_print_device("lpt2"), PrintDevice::LPT2);
  EXPECT_EQ(parse_print_device("COM1"), PrintDevice::COM1);
  EXPECT_FALSE(parse_print_device("LPT4"));
  EXPECT_FALSE(parse_print_device("LPT1 "));
  EXPECT_STREQ(device_name(PrintDevice::COM2), "COM2");
}

TEST(Printer, LptOneDefaultsToLpAndOthersToNothing) {
  ScopedEnv lpt1("TBK_PRINT_LPT1", std::nullopt);
  ScopedEnv lpt2("TBK_PRINT_LPT2", std::nullopt);
  EXPECT_EQ(printer_target(PrintDevice::LPT1).kind, PrinterTarget::Kind::Command);
  EXPECT_EQ(printer_target(PrintDevice::LPT1).value, "lp");
  EXPECT_EQ(printer_target(PrintDevice::LPT2).kind, PrinterTarget::Kind::None);
  EXPECT_FALSE(printer_ready(PrintDevice::LPT2));
  EXPECT_EQ(print_bytes(PrintDevice::LPT2, "x"), PrintResult::NotReady);
}

TEST_F(ClubTest, CommandReadsTheTextFromStandardInput) {
  // The leading LC_ALL=C is an assignment, so the check for a ready printer must look past it to
  // cat. The relative file name lands in the club's folder, which is where the command runs.
  ScopedEnv lpt1("TBK_PRINT_LPT1", "LC_ALL=C cat >> PRINTED.TXT");
  EXPECT_TRUE(printer_ready(PrintDevice::LPT1));
  // Escape codes, line ends and the form feed must arrive byte for byte.
  EXPECT_EQ(print_bytes(PrintDevice::LPT1, "\x1B@\r\nStatement\x0C"), PrintResult::Printed);
  EXPECT_EQ(club.read("PRINTED.TXT"), "\x1B@\r\nStatement\x0C");
}

TEST_F(ClubTest, FailingOrMissingCommandIsNotReady) {
  {
    // The command does start, but a status other than 0 counts as not ready.
    ScopedEnv com1("TBK_PRINT_COM1", "exit 1");
    EXPECT_EQ(print_bytes(PrintDevice::COM1, "x"), PrintResult::NotReady);
  }
  ScopedEnv com1("TBK_PRINT_COM1", "tbk-no-such-printer -d office");
  // The program's absence is noticed without running the command.
  EXPECT_FALSE(printer_ready(PrintDevice::COM1));
  EXPECT_EQ(print_bytes(PrintDevice::COM1, "x"), PrintResult::NotReady);
}

TEST_F(ClubTest, DevicePathIsAppendedToAndMissingDeviceIsNotReady) {
  ScopedEnv lpt3("TBK_PRINT_LPT3", club.path("LPT3.OUT").string());
  // The file does not exist yet, but its folder does, and that is enough for an ordinary path.
  EXPECT_TRUE(printer_ready(PrintDevice::LPT3));
  EXPECT_FALSE(club.exists("LPT3.OUT"));  // asking makes nothing
  EXPECT_EQ(print_bytes(PrintDevice::LPT3, "one "), PrintResult::Printed);
  EXPECT_EQ(print_bytes(PrintDevice::LPT3, "two"), PrintResult::Printed);
  EXPECT_EQ(club.read("LPT3.OUT"), "one two");
  {
    // Under /dev a missing name is a missing device. It must not be made as an ordinary file,
    // which would swallow the print.
    ScopedEnv lpt2("TBK_PRINT_LPT2", "/dev/tbk-no-such-port");
    EXPECT_FALSE(printer_ready(PrintDevice::LPT2));
    EXPECT_EQ(print_bytes(PrintDevice::LPT2, "x"), PrintResult::NotReady);
  }
  ScopedEnv lpt2("TBK_PRINT_LPT2", (club.base() / "no" / "folder").string());
  EXPECT_FALSE(printer_ready(PrintDevice::LPT2));
  EXPECT_EQ(print_bytes(PrintDevice::LPT2, "x"), PrintResult::NotReady);
  ScopedEnv com2("TBK_PRINT_COM2", "/dev/null");
  EXPECT_EQ(print_bytes(PrintDevice::COM2, "x"), PrintResult::Printed);
}

}  // namespace
}  // namespace tbk::os
