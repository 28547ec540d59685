// The music in a whole run of the magazine under the headless runner, heard through its sound.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "app/magazine_machine.h"
#include "frontends/headless/headless_front_end.h"
#include "magazine/shell/lifecycle.h"
#include "tests/media/sound_levels.h"
#include "tests/navigation/menu_session.h"
#include "tests/support/temp_dir.h"

namespace {

using soundtest::Levels;
using soundtest::Rms;
using soundtest::Seconds;

bool DacBlack(const pc::Board& m) {
  for (const auto& e : m.dac.entries)
    if (e[0] || e[1] || e[2]) return false;
  return true;
}

// The headless runner, noting when the palette first goes black and when each word of the
// script is reached.
class Recorder : public pc::FrontEnd {
 public:
  explicit Recorder(frontends::HeadlessFrontEnd& inner) : inner_(inner) {}
  void pump(pc::Board& m, pc::WaitKind why, uint64_t deadlineUs) override {
    if (!blackUs && DacBlack(m)) blackUs = m.nowUs();
    inner_.pump(m, why, deadlineUs);
    while (wordUs.size() <= inner_.position()) wordUs.push_back(m.nowUs());
  }
  uint64_t blackUs = 0;
  std::vector<uint64_t> wordUs;  // wordUs[k]: when word k had been carried out

 private:
  frontends::HeadlessFrontEnd& inner_;
};

// Where the chip starts to sound after having been silent (the speaker's click, a square of
// fixed height, does not count).
std::vector<size_t> MusicStarts(const std::vector<int16_t>& s) {
  std::vector<size_t> starts;
  size_t quiet = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    bool chip = s[i] != 0 && std::abs(s[i]) != 6000;
    if (chip && quiet >= Seconds(0.01)) starts.push_back(i);
    quiet = chip ? 0 : quiet + 1;
  }
  return starts;
}

TEST(MusicInARun, StartsAfterTheIntroRestartsAfterAFontKeyAndFadesAtTheEnd) {
  if (!navtest::IssueBuilt()) GTEST_SKIP() << "the issue's data file is not built";
  TempDir dir;
  navtest::LayOutIssue(dir);
  std::string error;
  // 0-1: the intro picture and screen; 3: a font key in the main menu; 5: Esc; 7: the closing
  // screen's key.
  auto words =
      frontends::ParseKeyScript("enter enter wait:3000 1 wait:5000 esc wait:6000 enter", error);
  ASSERT_TRUE(words) << error;
  frontends::HeadlessFrontEnd headless(std::move(*words), dir.path());
  std::vector<int16_t> sound;
  headless.setAudioSink([&](const int16_t* s, size_t n) { sound.insert(sound.end(), s, s + n); });
  Recorder recorder(headless);
  MagazineMachine machine(dir.path());
  machine.setFrontEnd(&recorder);
  EXPECT_EQ(RunProgram(machine, {}), 0);
  headless.finish(machine);
  machine.setFrontEnd(nullptr);

  // The WAV holds the run's time to the sample.
  EXPECT_EQ(sound.size(), pc::SoundOutput::sampleAt(machine.nowUs()));
  ASSERT_GE(recorder.wordUs.size(), 8u);
  const size_t fontKey = pc::SoundOutput::sampleAt(recorder.wordUs[4]);
  const size_t esc = pc::SoundOutput::sampleAt(recorder.wordUs[6]);

  std::vector<size_t> starts = MusicStarts(sound);
  ASSERT_EQ(starts.size(), 2u) << "the first start and the restart after the font key";
  ASSERT_GT(recorder.blackUs, 0u);
  EXPECT_GT(starts[0], pc::SoundOutput::sampleAt(recorder.blackUs)) << "before the fade-out";
  EXPECT_LT(starts[0], pc::SoundOutput::sampleAt(recorder.blackUs) + Seconds(2));
  EXPECT_GT(starts[1], fontKey);
  EXPECT_LT(starts[1], fontKey + Seconds(1));

  // The restart is the song from its top at full volume: the same levels as the first start.
  auto from = [&](size_t at, double seconds) {
    return std::vector<int16_t>(sound.begin() + at, sound.begin() + at + Seconds(seconds));
  };
  EXPECT_LT(soundtest::LevelDifference(Levels(from(starts[1], 3), Seconds(0.25)),
                                       Levels(from(starts[0], 3), Seconds(0.25))),
            0.1);

  // Esc: silent within 63 ticks (with the menu's way out), while the run goes on.
  double playing = Rms(sound, esc - Seconds(3), esc);
  EXPECT_GT(playing, 300);
  EXPECT_LT(Rms(sound, esc + Seconds(3.6), esc + Seconds(4.6)), 0.01 * playing);
  EXPECT_GT(sound.size(), esc + Seconds(5.5));
}

}  // namespace
