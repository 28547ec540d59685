// A stand-in for libFuzzer's driver: replays corpus files and a seeded series of generated inputs
// (random bytes, and random splices of the corpus), so every run is the same.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/fuzz_target.h"

namespace {
uint64_t state = 0x9E3779B97F4A7C15ull;
uint64_t next() {
  state ^= state << 13;
  state ^= state >> 7;
  state ^= state << 17;
  return state;
}

void run(const std::vector<uint8_t>& input) {
  // Copy into an exact-size buffer so a read past the end is caught.
  std::vector<uint8_t> exact(input);
  LLVMFuzzerTestOneInput(exact.empty() ? nullptr : exact.data(), exact.size());
}
}  // namespace

int main(int argc, char** argv) {
  long runs = 20000;
  std::vector<std::vector<uint8_t>> corpus;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a.rfind("--runs=", 0) == 0) {
      runs = std::strtol(a.c_str() + 7, nullptr, 10);
      continue;
    }
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_directory(a)) {
      for (auto& e : std::filesystem::directory_iterator(a)) files.push_back(e.path());
    } else {
      files.emplace_back(a);
    }
    for (auto& f : files) {
      std::ifstream in(f, std::ios::binary);
      corpus.emplace_back((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
  }
  for (auto& c : corpus) run(c);
  for (long r = 0; r < runs; ++r) {
    std::vector<uint8_t> input;
    if (!corpus.empty() && (next() & 1)) {
      input = corpus[next() % corpus.size()];
      size_t flips = 1 + next() % 16;
      for (size_t k = 0; k < flips && !input.empty(); ++k)
        input[next() % input.size()] = static_cast<uint8_t>(next());
      if (next() % 4 == 0) input.resize(next() % (input.size() + 1));
    } else {
      size_t n = next() % (r % 10 == 0 ? 65536 : 2048);
      input.resize(n);
      // Mostly small values, so that format bytes and counts come up often.
      for (auto& b : input) b = static_cast<uint8_t>(next() % (next() % 2 ? 256 : 40));
    }
    run(input);
  }
  std::printf("%ld generated inputs and %zu corpus files ran cleanly\n", runs, corpus.size());
  return 0;
}
