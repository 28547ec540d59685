#pragma once
// The sound output of the virtual PC on SDL's audio device. No device means silence.
#include <cstdint>
#include <functional>

namespace frontends {

inline constexpr int kAudioRate = 44100;
// Fills `frames` mono 16-bit samples.
using AudioSource = std::function<void(int16_t* samples, int frames)>;

class SdlAudio {
 public:
  ~SdlAudio() { close(); }
  bool open(AudioSource source);
  void close();
  bool playing() const { return device_ != 0; }

 private:
  static void callback(void* self, uint8_t* stream, int len);
  AudioSource source_;
  uint32_t device_ = 0;
};

}  // namespace frontends
