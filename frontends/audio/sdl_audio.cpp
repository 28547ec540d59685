#include "frontends/audio/sdl_audio.h"

#include <SDL.h>

namespace frontends {

bool SdlAudio::open(AudioSource source) {
  if (!source || SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  source_ = std::move(source);
  SDL_AudioSpec want{}, have{};
  want.freq = kAudioRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  // The sound is made in blocks of about 0.09 s: each wake of the sound thread costs on top of
  // the synthesis, and the music keeps its own time, so only the speaker's beeps come later.
  want.samples = 4096;
  want.callback = &SdlAudio::callback;
  want.userdata = this;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);  // SDL converts to the device
  if (!device_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudio::callback(void* self, uint8_t* stream, int len) {
  // `len` is in bytes, two per sample: 2048 bytes ask for 1024 frames.
  static_cast<SdlAudio*>(self)->source_(reinterpret_cast<int16_t*>(stream), len / 2);
}

void SdlAudio::close() {
  if (!device_) return;
  SDL_CloseAudioDevice(device_);
  // Zero makes a second close(), such as the destructor's, do nothing.
  device_ = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace frontends
