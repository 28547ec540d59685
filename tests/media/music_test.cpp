#include "magazine/media/music.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "magazine/issue/song.h"
#include "tests/media/sound_levels.h"
#include "tests/support/machine_fixture.h"

namespace {

using soundtest::LevelDifference;
using soundtest::Levels;
using soundtest::Rms;
using soundtest::Seconds;

int SentinelTicks = 0;
void SentinelHook() {
  ++SentinelTicks;
}

class Music : public MachineTest {
 protected:
  void TearDown() override { DonePlayer(); }

  // Sound for `seconds`, pulled by the front end.
  std::vector<int16_t> Play(double seconds) {
    std::vector<int16_t> out(Seconds(seconds));
    machine->sound.render(out.data(), out.size());
    return out;
  }
  // Sound up to the sample of timer tick `n` (counted from the first sample).
  void PlayToTick(uint64_t n) {
    std::vector<int16_t> out(pc::SoundOutput::tickSample(n) - machine->sound.position());
    machine->sound.render(out.data(), out.size());
  }

  // Runs words such as "init use start play:2 fade tick:91" and gives the sound of the last play.
  std::vector<int16_t> Run(const std::string& script) {
    std::istringstream in(script);
    std::vector<int16_t> last;
    for (std::string w; in >> w;) {
      if (w == "init")
        InitPlayer(0);
      else if (w == "use")
        UseModule(SongModule(), SongModuleSize());
      else if (w == "start")
        StartMusic();
      else if (w == "fade")
        FadeOutMusic();
      else if (w == "done")
        DonePlayer();
      else if (w.rfind("play:", 0) == 0)
        last = Play(std::stod(w.substr(5)));
      else if (w.rfind("tick:", 0) == 0)
        PlayToTick(std::stoull(w.substr(5)));
      else
        ADD_FAILURE() << "unknown word " << w;
    }
    return last;
  }
};

bool Silent(const std::vector<int16_t>& s) {
  for (int16_t v : s)
    if (v != 0) return false;
  return true;
}

TEST_F(Music, OperationsFollowThePlayersStates) {
  struct Case {
    const char* name;
    const char* script;
    const char* sameAs;  // empty: the last play is silent
  };
  // Restarts happen on a tick that keeps the song's ticks where a fresh start puts them.
  const Case cases[] = {
      {"start while playing changes nothing", "init use start play:2 start play:3",
       "init use start play:2 play:3"},
      {"fade while nothing plays changes nothing", "init use fade start play:3",
       "init use start play:3"},
      {"fade then start restarts at once from the top at full volume",
       "init use start tick:91 fade start play:4", "init use start play:4"},
      {"a restart long into a fade is at full volume too",
       "init use start tick:91 fade tick:130 start play:4", "init use start play:4"},
      {"start without a module plays nothing", "init start play:1", ""},
      {"a new module stops the song", "init use start play:1 use play:1", ""},
      {"done ends playback at once", "init use start play:1 done play:1", ""},
      {"done during a fade ends it at once", "init use start play:1 fade play:0.5 done play:1", ""},
      {"operations before init do nothing", "use start fade play:1", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    std::vector<int16_t> got = Run(c.script);
    DonePlayer();
    if (std::string(c.sameAs).empty()) {
      EXPECT_TRUE(Silent(got));
      continue;
    }
    SetUp();
    std::vector<int16_t> want = Run(c.sameAs);
    DonePlayer();
    ASSERT_FALSE(Silent(want));
    EXPECT_LT(LevelDifference(Levels(got), Levels(want)), 0.02);
  }
}

TEST_F(Music, FadeFallsToSilenceWithin63TicksWhileThePlayerRuns) {
  // The same stretch of song with and without the fade.
  Run("init use start tick:91");
  std::vector<int16_t> full = Play(6);
  DonePlayer();
  SetUp();
  Run("init use start tick:91 fade");
  std::vector<int16_t> faded = Play(6);

  const size_t tick = pc::SoundOutput::tickSample(1);
  double before = 1e9;
  for (int t = 0; t < 63; t += 9) {  // quieter and quieter through the fade
    double ratio = Rms(faded, t * tick, (t + 9) * tick) / Rms(full, t * tick, (t + 9) * tick);
    EXPECT_LE(ratio, before + 0.02) << "ticks " << t;
    before = ratio;
  }
  EXPECT_LT(Rms(faded, 27 * tick, 36 * tick), 0.75 * Rms(full, 27 * tick, 36 * tick));
  // From the 63rd tick on the keys are held off and the levels are at nothing.
  EXPECT_LT(Rms(faded, 64 * tick, 70 * tick), 0.01 * Rms(full, 64 * tick, 70 * tick));
  EXPECT_TRUE(Silent(std::vector<int16_t>(faded.begin() + 80 * tick, faded.end())));
  EXPECT_GT(Rms(full, 80 * tick, full.size()), 500);  // the song itself goes on
}

TEST_F(Music, ThePlayerHasTheTimerTickOnlyWhilePlayingOrFaded) {
  SentinelTicks = 0;
  machine->sound.hookTimer(&SentinelHook);
  Run("init use play:1");
  EXPECT_GT(SentinelTicks, 15);  // a ready player leaves the tick alone
  SentinelTicks = 0;
  Run("start play:1 fade play:5");
  EXPECT_EQ(SentinelTicks, 0);  // taken, and not passed on
  Run("done play:1");
  EXPECT_GT(SentinelTicks, 15);  // given back
  machine->sound.hookTimer(nullptr);
}

}  // namespace

// The player's tables live on the program's heap from InitPlayer to DonePlayer.
using MusicHeap = MachineTest;
TEST_F(MusicHeap, ThePlayerTakesItsMemoryFromTheHeapUntilItIsDone) {
  uint32_t free = machine->memory.heapFreeBytes();
  InitPlayer(0x388);
  EXPECT_EQ(free - machine->memory.heapFreeBytes(), 128u * 12 + 128 + 50 * 64 * 9 * 2);
  DonePlayer();
  EXPECT_EQ(machine->memory.heapFreeBytes(), free);
}
