// The run-time layer's DOS file services: names made DOS names once, whatever service takes them.
#include <gtest/gtest.h>

#include <string>

#include "runtime/dos_file_calls.h"
#include "tests/support/machine_fixture.h"

namespace {

TEST(DosName, KeepsAtMost79CharactersUpToTheFirstZero) {
  const struct {
    std::string given, expected;
  } cases[] = {
      {"VELK-TWO.DAT", "VELK-TWO.DAT"},
      {std::string("font*.exe") + '\0', "font*.exe"},
      {std::string("a.txt\0b.txt", 11), "a.txt"},
      {std::string(79, 'x'), std::string(79, 'x')},
      {std::string(80, 'x'), std::string(79, 'x')},
      {std::string(79, 'x') + '\0' + "tail", std::string(79, 'x')},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(runtime::DosName(c.given), c.expected) << c.given.size();
}

using RuntimeFilesTest = MachineTest;

// Every service that takes a name sees the same DOS name: one with a zero and a tail behind it
// reaches the file before the zero, in any case of letters.
TEST_F(RuntimeFilesTest, EveryNamedServiceTakesTheNameUpToItsZero) {
  folder.write("DATA.BIN", "abc");
  const std::string name = std::string("data.bin") + '\0' + "ignored";
  EXPECT_EQ(runtime::FindFirstFile(name), runtime::dos::kOk);
  uint16_t handle = 0;
  ASSERT_EQ(runtime::OpenFile(name, runtime::Access::Read, handle), runtime::dos::kOk);
  char bytes[4] = {};
  uint16_t got = 0;
  EXPECT_EQ(runtime::ReadFile(handle, bytes, sizeof bytes, got), runtime::dos::kOk);
  EXPECT_EQ(std::string(bytes, got), "abc");
  EXPECT_EQ(runtime::CloseFile(handle), runtime::dos::kOk);
  EXPECT_EQ(runtime::SetFileAttributes(name, runtime::attr::kHidden), runtime::dos::kOk);
  EXPECT_EQ(runtime::SetFileAttributes(name, runtime::attr::kNormal), runtime::dos::kOk);
  EXPECT_EQ(runtime::DeleteFile(name), runtime::dos::kOk);
  EXPECT_FALSE(folder.exists("DATA.BIN"));
  EXPECT_NE(runtime::FindFirstFile(name), runtime::dos::kOk);
}

}  // namespace
