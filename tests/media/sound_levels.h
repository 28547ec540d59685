#pragma once
// Loudness over time of a stretch of sound, for comparing what two ways of playing give.
#include <cmath>
#include <cstdint>
#include <vector>

#include "pc/hardware/opl_output.h"

namespace soundtest {

constexpr size_t kWindow = pc::SoundOutput::kSampleRate / 20;  // 50 ms

inline double Rms(const int16_t* s, size_t n) {
  double sum = 0;
  for (size_t i = 0; i < n; ++i) sum += double(s[i]) * s[i];
  return n ? std::sqrt(sum / double(n)) : 0;
}

inline double Rms(const std::vector<int16_t>& s, size_t from, size_t to) {
  if (to > s.size()) to = s.size();
  return from < to ? Rms(s.data() + from, to - from) : 0;
}

// RMS of each window.
inline std::vector<double> Levels(const std::vector<int16_t>& s, size_t window = kWindow) {
  std::vector<double> out;
  for (size_t i = 0; i + window <= s.size(); i += window) out.push_back(Rms(s.data() + i, window));
  return out;
}

// The largest difference between two level curves, relative to the louder one's average.
inline double LevelDifference(const std::vector<double>& a, const std::vector<double>& b) {
  size_t n = a.size() < b.size() ? a.size() : b.size();
  double mean = 0, worst = 0;
  for (size_t i = 0; i < n; ++i) mean += std::max(a[i], b[i]);
  mean = n ? mean / double(n) : 1;
  for (size_t i = 0; i < n; ++i) worst = std::max(worst, std::fabs(a[i] - b[i]));
  return mean > 0 ? worst / mean : worst;
}

inline size_t Seconds(double s) {
  return static_cast<size_t>(s * pc::SoundOutput::kSampleRate);
}

}  // namespace soundtest
