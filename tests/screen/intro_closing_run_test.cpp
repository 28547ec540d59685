// The intro and closing screens rise from the bottom in the main sequence of a whole run.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "app/magazine_machine.h"
#include "formats/crunched/crunched_screen.h"
#include "magazine/issue/screens.h"
#include "magazine/shell/lifecycle.h"
#include "pc/front_end.h"
#include "pc/machine.h"
#include "tests/support/temp_dir.h"
#include "tools/art/art_canvas.h"

namespace {
std::filesystem::path IssueDataFile() {
  return std::filesystem::path(VELK_BINARY).parent_path().parent_path() / "issue" / "VELK-TWO.DAT";
}

std::vector<uint8_t> OnBlank(const uint8_t* code, uint16_t size) {
  std::vector<uint8_t> page = art::BlankRows(25);
  DecodeCrunchedScreen(code, size, page.data());
  return page;
}

// The first `bytes` of a page show the screen: the same characters, and the same colours wherever
// the screen has a glyph (blank cells take the colour the screen was cleared in).
bool Shows(const uint8_t* page, const uint8_t* screen, size_t bytes) {
  for (size_t i = 0; i < bytes; i += 2)
    if (page[i] != screen[i] || (screen[i] != ' ' && page[i + 1] != screen[i + 1])) return false;
  return true;
}

// Notes every wait with the page it began on; answers Enter to every key wait until the menu's
// backdrop shows, then Esc once, then Enter again.
class Reader : public pc::FrontEnd {
 public:
  struct Wait {
    pc::WaitKind why;
    uint64_t ms;
    std::vector<uint8_t> page;
  };
  std::vector<Wait> waits;
  std::vector<uint8_t> status = OnBlank(StatusScreen(), kStatusScreenSize);
  bool leftMenu = false;

  void pump(pc::Board& m, pc::WaitKind why, uint64_t deadlineUs) override {
    const uint8_t* page = m.video.page();
    waits.push_back({why, (deadlineUs - m.nowUs()) / 1000, {page, page + 4000}});
    if (waits.size() > 200000) return m.requestClose();
    if (why != pc::WaitKind::Key) return m.clock.sleepUntil(deadlineUs);
    // The backdrop's top twelve rows say the main menu is up.
    bool menu = Shows(page, status.data(), 12 * 160);
    if (menu && !leftMenu) {
      leftMenu = true;
      m.keyboard.push(27, 0x01);
    } else {
      m.keyboard.push(13, 0x1C);
    }
  }
};

// Where in `waits` a slide of `screen` runs: 25 waits of 50 ms, wait k showing the screen's top k
// rows on the bottom k rows. -1 when there is none.
long FindSlide(const std::vector<Reader::Wait>& waits, const std::vector<uint8_t>& screen) {
  for (size_t i = 0; i + 25 <= waits.size(); ++i) {
    bool slide = true;
    for (size_t k = 1; k <= 25 && slide; ++k) {
      const Reader::Wait& w = waits[i + k - 1];
      slide = w.why == pc::WaitKind::Delay && w.ms == 50 &&
              Shows(w.page.data() + 4000 - k * 160, screen.data(), k * 160);
    }
    if (slide) return static_cast<long>(i);
  }
  return -1;
}
}  // namespace

TEST(IntroAndClosing, BothRiseFromTheBottomInTheMainSequence) {
  if (!std::filesystem::exists(IssueDataFile())) GTEST_SKIP() << "the build made no data file";
  TempDir dir;
  std::filesystem::copy_file(IssueDataFile(), dir.file("VELK-TWO.DAT"));
  Reader reader;
  MagazineMachine machine(dir.path());
  machine.setFrontEnd(&reader);
  EXPECT_EQ(RunProgram(machine, {}), 0);
  machine.setFrontEnd(nullptr);
  ASSERT_TRUE(reader.leftMenu);

  long intro = FindSlide(reader.waits, OnBlank(IntroScreen(), kIntroScreenSize));
  ASSERT_GE(intro, 0);
  // The intro stays 2 s, then waits for a key before the fade.
  const auto& pause = reader.waits[static_cast<size_t>(intro) + 25];
  EXPECT_EQ(pause.why, pc::WaitKind::Delay);
  EXPECT_EQ(pause.ms, 2000u);
  EXPECT_EQ(reader.waits[static_cast<size_t>(intro) + 26].why, pc::WaitKind::Key);

  long closing = FindSlide(reader.waits, OnBlank(ClosingScreen(), kClosingScreenSize));
  ASSERT_GT(closing, intro);
  // The closing screen waits for a key once it is up.
  size_t after = static_cast<size_t>(closing) + 25;
  while (after < reader.waits.size() && reader.waits[after].why != pc::WaitKind::Key) ++after;
  ASSERT_LT(after, reader.waits.size());
  EXPECT_TRUE(Shows(reader.waits[after].page.data(),
                    OnBlank(ClosingScreen(), kClosingScreenSize).data(), 4000));
}
