#include "magazine/media/music.h"

#include <adplug/fprovide.h>
#include <adplug/hsc.h>
#include <binstr.h>

#include <memory>
#include <mutex>

#include "magazine/media/music_fade_opl.h"
#include "magazine/screen/delays.h"
#include "runtime/dos_process.h"
#include "runtime/music_chip.h"
#include "runtime/run_error.h"

namespace {

// Hands the module in memory to the HSC loader as if it were a file.
class ModuleInMemory : public CFileProvider {
 public:
  ModuleInMemory(const uint8_t* bytes, std::size_t size) : bytes_(bytes), size_(size) {}
  binistream* open(std::string) const override {
    return new binisstream(const_cast<uint8_t*>(bytes_), static_cast<unsigned long>(size_));
  }
  void close(binistream* f) const override { delete f; }

 private:
  const uint8_t* bytes_;
  std::size_t size_;
};

struct Player {
  Player() : hsc(&opl) {}
  FadingOpl opl;
  ChscPlayer hsc;
  bool moduleSet = false;
  bool playing = false;
  bool faded = false;
  bool hooked = false;
  runtime::TimerTick savedHook = nullptr;
  uint32_t heapAddress = 0;
};

// What an HSC player holds on the program's heap: 128 instruments of 12 bytes, the order list
// of 128 and 50 patterns of 64 rows, 9 channels, 2 bytes.
constexpr uint32_t kPlayerHeapBytes = 128 * 12 + 128 + 50 * 64 * 9 * 2;

// The five operations and the timer tick take this lock; none of them waits while holding it.
std::mutex MusicLock;
std::unique_ptr<Player> MusicPlayer;

void TickMusic() {
  std::lock_guard<std::mutex> lock(MusicLock);
  if (!MusicPlayer) return;
  Player& p = *MusicPlayer;
  if (p.faded && p.opl.fade() < FadingOpl::kSilent) p.opl.setFade(p.opl.fade() + 1);
  // The player wraps to the first order position by itself; its result is no end signal.
  p.hsc.update();
}

void HookTimer(Player& p) {
  if (p.hooked) return;
  p.savedHook = runtime::HookTimerTick(&TickMusic);
  p.hooked = true;
}

// Playback stops, the chip falls silent and the timer tick goes back to whoever had it.
void StopPlayback(Player& p) {
  if (p.hooked) runtime::HookTimerTick(p.savedHook);
  p.hooked = false;
  p.playing = false;
  p.faded = false;
  p.opl.init();
}

}  // namespace

void InitPlayer(int) {
  {
    std::lock_guard<std::mutex> lock(MusicLock);
    if (MusicPlayer) {
      StopPlayback(*MusicPlayer);
      runtime::FreeMem(MusicPlayer->heapAddress, kPlayerHeapBytes);
      MusicPlayer.reset();
    }
    uint32_t address = 0;
    if (!runtime::GetMem(kPlayerHeapBytes, address)) RaiseRunError(kHeapOverflow, VELK_HERE);
    // The virtual PC always has its chip at 388h, whatever port was asked for.
    MusicPlayer = std::make_unique<Player>();
    MusicPlayer->heapAddress = address;
    MusicPlayer->opl.init();
  }
  DelayMs(30);
}

void UseModule(const uint8_t* module, std::size_t size) {
  std::lock_guard<std::mutex> lock(MusicLock);
  if (!MusicPlayer) return;
  Player& p = *MusicPlayer;
  StopPlayback(p);
  // The loader knows the format by the name's extension.
  p.moduleSet = module && size > 0 && p.hsc.load("song.hsc", ModuleInMemory(module, size));
  p.opl.init();
}

void StartMusic() {
  std::lock_guard<std::mutex> lock(MusicLock);
  if (!MusicPlayer) return;
  Player& p = *MusicPlayer;
  if (p.playing || !p.moduleSet) return;
  // From the first order position at full volume, also straight after a fade.
  p.faded = false;
  p.opl.setFade(0);
  p.hsc.rewind(0);
  HookTimer(p);
  p.playing = true;
}

void FadeOutMusic() {
  std::lock_guard<std::mutex> lock(MusicLock);
  if (!MusicPlayer || !MusicPlayer->playing) return;
  MusicPlayer->playing = false;
  MusicPlayer->faded = true;
}

void DonePlayer() {
  std::lock_guard<std::mutex> lock(MusicLock);
  if (!MusicPlayer) return;
  if (MusicPlayer->playing || MusicPlayer->faded) StopPlayback(*MusicPlayer);
  runtime::FreeMem(MusicPlayer->heapAddress, kPlayerHeapBytes);
  MusicPlayer.reset();
}

void ResetMusicState() {
  // A new run starts with no player. The machine of an earlier run may be gone, so the old
  // player is dropped without touching its chip or its timer.
  std::lock_guard<std::mutex> lock(MusicLock);
  MusicPlayer.reset();
}
