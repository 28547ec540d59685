/*
 * Checks the error line, the message table and the exit hook that prints the line when a program
 * ends with a run-time error. The hook tests follow a real ending: install the reporter, raise or
 * halt, copy the code from the caught ProgramHalt into ExitCode, then run the exit procedures. The
 * last test covers the places that stand in for error addresses.
 */
#include "magazine/shell/error_report.h"

#include <gtest/gtest.h>

#include "runtime/run_error.h"
#include "tests/support/machine_fixture.h"

TEST(ErrorReport, LineIsBuiltFromItsPieces) {
  struct Case {
    int code;
    uint16_t segment, offset;
    const char* line;
  } cases[] = {
      {101, 0x1234, 0x00AB, "Error:101 Segment:34 Offset:AB Disk write error "},
      {100, 0x0001, 0x0F00, "Error:100 Segment:01 Offset:00 Disk read error "},
      {2, 0xFFFF, 0x0010, "Error:2 Segment:FF Offset:10 File not found "},
      {5, 0x00C3, 0x1234, "Error:5 Segment:C3 Offset:34 File access denied "},
      {214, 1, 1, "Error:214 Segment:01 Offset:01 Collection overflow error "},
      {7, 0x0A0B, 0x0C0D, "Error:7 Segment:0B Offset:0D "},  // no message for 7
      {-3, 2, 3, "Error:-3 Segment:02 Offset:03 "},
  };
  // Only the low byte of segment and offset is printed, as two hex digits: 0x1234 gives 34 and
  // 0x0F00 gives 00. The code stays decimal.
  for (const auto& c : cases) EXPECT_EQ(RunTimeErrorLine(c.code, c.segment, c.offset), c.line);
}

TEST(ErrorReport, EveryMessageEndsWithOneSpace) {
  int found = 0;
  for (int code = 0; code < 256; ++code) {
    std::string m = RunTimeErrorMessage(code);
    if (m.empty()) continue;
    ++found;
    EXPECT_EQ(m.back(), ' ') << code;
    EXPECT_NE(m[m.size() - 2], ' ') << code;
  }
  // Pins the size of the table, so adding or removing a message means changing this number too.
  EXPECT_EQ(found, 45);
}

using ErrorHookTest = MachineTest;

TEST_F(ErrorHookTest, HookPrintsForARunTimeErrorAndGivesExitCodeOne) {
  bool chained = false;
  // ExitProc takes a lambda without captures, so the flag is reached through a static pointer.
  static bool* chainedFlag;
  chainedFlag = &chained;
  ExitProc = [] { *chainedFlag = true; };
  // Installed after the test's own procedure, so that the reporter finds it and passes control on
  // to it.
  InstallErrorReporter();
  MoveCursor(1, 3);
  try {
    RaiseRunError(101, {0x1234, 0x00AB});
  } catch (const ProgramHalt& h) {
    ExitCode = h.code;
  }
  RunExitProcedures();
  EXPECT_EQ(ExitCode, 1);
  EXPECT_TRUE(chained);  // the hook it replaced still runs
  EXPECT_EQ(Row(3).substr(0, 48), "Error:101 Segment:34 Offset:AB Disk write error ");
  EXPECT_EQ(ErrorAddr.segment, 0);
  EXPECT_EQ(CursorRow(), 4);
}

TEST_F(ErrorHookTest, OrderlyEndsPrintNothingAndKeepTheirCode) {
  for (int code : {0, 3}) {
    // Without the reset the second round would start with the first round's hook and exit code.
    ResetProgramState();
    InstallErrorReporter();
    ClearScreen();
    try {
      // Code 3 shows that a non-zero exit code alone does not make the hook print.
      Halt(code);
    } catch (const ProgramHalt& h) {
      ExitCode = h.code;
    }
    RunExitProcedures();
    EXPECT_EQ(ExitCode, code);
    EXPECT_EQ(Row(1), std::string(80, ' '));
  }
}

TEST(ErrorPlace, SitesInDifferentFilesOrLinesDiffer) {
  constexpr ErrorPlace a = ErrorPlaceOf("shell/startup_checks.cpp", 40);
  constexpr ErrorPlace b = ErrorPlaceOf("shell/scrambler.cpp", 40);
  constexpr ErrorPlace c = ErrorPlaceOf("/elsewhere/shell/startup_checks.cpp", 41);
  EXPECT_NE(a.segment, b.segment);
  EXPECT_EQ(a.segment, c.segment);  // only the file's own name counts
  EXPECT_NE(a.offset, c.offset);
  EXPECT_NE(a.segment, 0);
}
