/*
 * Compares the music player with AdPlug playing the same module. AdPlug reads it from a file while
 * the player takes it from memory; both produce 30 seconds of sound, whose levels over time must
 * agree, though single samples may differ.
 */
#include <adplug/adplug.h>
#include <adplug/wemuopl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "magazine/issue/song.h"
#include "magazine/media/music.h"
#include "tests/media/sound_levels.h"
#include "tests/support/machine_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using soundtest::LevelDifference;
using soundtest::Levels;
using soundtest::Seconds;

// AdPlug's own playback of the song as a file: the player's update, then a tick's worth of sound.
std::vector<int16_t> AdPlugRender(const std::string& path, size_t samples) {
  // 16-bit mono. Declared before the player, which uses it, so that it is destroyed after it.
  CWemuopl opl(pc::SoundOutput::kSampleRate, true, false);
  std::unique_ptr<CPlayer> player(CAdPlug::factory(path, &opl));
  if (!player) return {};
  std::vector<int16_t> out(samples);
  // Tick borders are computed from n instead of being added up, so rounding does not accumulate;
  // the last piece is clipped to the buffer.
  for (uint64_t n = 0; pc::SoundOutput::tickSample(n) < samples; ++n) {
    player->update();
    uint64_t from = pc::SoundOutput::tickSample(n);
    uint64_t to = std::min<uint64_t>(pc::SoundOutput::tickSample(n + 1), samples);
    opl.update(out.data() + from, static_cast<int>(to - from));
  }
  return out;
}

class MusicAsAdPlugPlaysIt : public MachineTest {};

TEST_F(MusicAsAdPlugPlaysIt, SameLevelsOverTime) {
  TempDir dir;
  dir.write("song.hsc", std::string(reinterpret_cast<const char*>(SongModule()), SongModuleSize()));
  const size_t samples = Seconds(30);  // the intro and the first verse
  std::vector<int16_t> direct = AdPlugRender(dir.file("song.hsc"), samples);
  ASSERT_EQ(direct.size(), samples) << "AdPlug does not take the module";

  InitPlayer(0);
  UseModule(SongModule(), SongModuleSize());
  StartMusic();
  std::vector<int16_t> ours(samples);
  machine->sound.render(ours.data(), ours.size());
  DonePlayer();

  EXPECT_LT(LevelDifference(Levels(ours), Levels(direct)), 0.01);
  // Two silent renders would also have equal levels.
  EXPECT_GT(soundtest::Rms(ours, 0, ours.size()), 500);
}

}  // namespace
