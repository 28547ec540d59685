#include "pc/hardware/opl_output.h"

#include <algorithm>

namespace pc {

namespace {
// The speaker's square wave: loud enough to be heard over the music, as on a PC.
constexpr int kSpeakerAmplitude = 6000;
}  // namespace

void SoundOutput::render(int16_t* out, std::size_t frames) {
  advance(out, frames);
}

void SoundOutput::skip(std::size_t frames) {
  advance(nullptr, frames);
}

void SoundOutput::advance(int16_t* out, std::size_t frames) {
  std::vector<SpeakerEvent> fresh = speaker_.takeEvents();
  pending_.insert(pending_.end(), fresh.begin(), fresh.end());
  std::size_t done = 0;
  while (done < frames) {
    // A tick that falls on this sample runs before the sample is made.
    while (tickSample(nextTick_) <= position_) {
      ++nextTick_;
      if (TimerHook hook = hook_.load()) hook();
    }
    uint64_t until = std::min<uint64_t>(position_ + (frames - done), tickSample(nextTick_));
    std::size_t n = static_cast<std::size_t>(until - position_);
    if (out) {
      opl_.render(out + done, n);
      mixSpeaker(out + done, n);
    } else {
      mixSpeaker(nullptr, n);
    }
    position_ += n;
    done += n;
  }
}

void SoundOutput::mixSpeaker(int16_t* out, std::size_t frames) {
  const uint64_t start = position_;
  std::size_t i = 0;
  std::size_t used = 0;  // events already in effect
  while (i < frames) {
    // Changes due by this sample take effect (late ones at once).
    while (used < pending_.size() && sampleAt(pending_[used].timeUs) <= start + i) {
      if (pending_[used].hz != speakerHz_) speakerPhase_ = 0;
      speakerHz_ = pending_[used].hz;
      ++used;
    }
    std::size_t end = frames;
    if (used < pending_.size()) {
      uint64_t next = sampleAt(pending_[used].timeUs) - start;
      end = std::min<std::size_t>(end, static_cast<std::size_t>(next));
    }
    if (speakerHz_ == 0 || !out) {
      i = end;
      continue;
    }
    uint64_t hz = std::min<uint64_t>(speakerHz_, kSampleRate / 2);
    uint32_t step = static_cast<uint32_t>((hz << 32) / kSampleRate);
    for (; i < end; ++i) {
      int s = out[i] + ((speakerPhase_ & 0x80000000u) ? -kSpeakerAmplitude : kSpeakerAmplitude);
      out[i] = static_cast<int16_t>(std::clamp(s, -32768, 32767));
      speakerPhase_ += step;
    }
  }
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(used));
}

}  // namespace pc
