// The GIF decoder's speed: the two pictures decoded from their files onto the virtual
// PC's VESA screen, against giflib reading the same files into a frame of its own. The goal: ours
// at least as fast (the counter "velk_per_giflib" at most 1).
#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "fuzz/scratch_folder.h"
#include "magazine/media/gif.h"
#include "magazine/screen/console.h"
#include "magazine/shell/lifecycle.h"
#include "pc/machine.h"
#include "runtime/binding.h"

namespace {

const char* const kPictures[] = {"intro", "memb"};

// The pictures copied into a folder of their own, the virtual PC's current directory.
struct Folder : ScratchFolder {
  Folder() : ScratchFolder("velk-gif-bench") {
    for (const char* name : kPictures)
      std::filesystem::copy_file(std::string(VELK_PICTURES_DIR) + "/" + name + ".gif",
                                 path / (std::string(name) + ".gif"));
  }
};

Folder& TheFolder() {
  static Folder folder;
  return folder;
}

pc::Machine& Machine() {
  static pc::Machine* machine = [] {
    auto* m = new pc::Machine(pc::ClockKind::Virtual, TheFolder().path.string());
    runtime::BindMachine(m);
    ResetProgramState();
    StartConsole();
    return m;
  }();
  return *machine;
}

bool DecodeOurs(const char* name) {
  ReadPictureHeader(name);
  DecodePicture(false);
  Machine().dos.close(PictureFile);
  return PictureError == 0;
}

// giflib's way to the same result: the first picture's rows, in interlace order if need be.
bool DecodeGiflib(const std::string& path, std::vector<GifPixelType>& frame) {
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  if (!gif) return false;
  bool ok = false;
  GifRecordType record;
  while (DGifGetRecordType(gif, &record) == GIF_OK && record != TERMINATE_RECORD_TYPE) {
    if (record != IMAGE_DESC_RECORD_TYPE) break;
    if (DGifGetImageDesc(gif) != GIF_OK) break;
    int w = gif->Image.Width, h = gif->Image.Height;
    frame.resize(static_cast<size_t>(w) * h);
    ok = true;
    if (gif->Image.Interlace) {
      const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
      for (int p = 0; p < 4 && ok; ++p)
        for (int y = start[p]; y < h && ok; y += step[p])
          ok = DGifGetLine(gif, &frame[static_cast<size_t>(y) * w], w) == GIF_OK;
    } else {
      for (int y = 0; y < h && ok; ++y)
        ok = DGifGetLine(gif, &frame[static_cast<size_t>(y) * w], w) == GIF_OK;
    }
    break;
  }
  DGifCloseFile(gif, &error);
  return ok;
}

void BM_VelkDecoder(benchmark::State& state) {
  Machine();
  const char* name = kPictures[state.range(0)];
  for (auto _ : state) {
    if (!DecodeOurs(name)) state.SkipWithError("the picture does not decode cleanly");
    benchmark::DoNotOptimize(Machine().vesa.memory.data());
  }
  state.SetLabel(name);
}
BENCHMARK(BM_VelkDecoder)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_Giflib(benchmark::State& state) {
  const char* name = kPictures[state.range(0)];
  std::string path = (TheFolder().path / (std::string(name) + ".gif")).string();
  std::vector<GifPixelType> frame;
  for (auto _ : state) {
    if (!DecodeGiflib(path, frame)) state.SkipWithError("giflib does not read the picture");
    benchmark::DoNotOptimize(frame.data());
  }
  state.SetLabel(name);
}
BENCHMARK(BM_Giflib)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Both pictures with both decoders in turns, so the two see the same machine state; the counter
// gives our time as a share of giflib's.
void BM_VelkPerGiflib(benchmark::State& state) {
  Machine();
  std::vector<GifPixelType> frame;
  using Clock = std::chrono::steady_clock;
  Clock::duration ours{}, theirs{};
  for (const char* name : kPictures) {
    DecodeOurs(name);
    DecodeGiflib((TheFolder().path / (std::string(name) + ".gif")).string(), frame);
    if (frame.size() != Machine().vesa.memory.size() ||
        !std::equal(frame.begin(), frame.end(), Machine().vesa.memory.begin()))
      state.SkipWithError("the two decoders disagree");
  }
  for (auto _ : state) {
    for (const char* name : kPictures) {
      auto t0 = Clock::now();
      DecodeOurs(name);
      auto t1 = Clock::now();
      DecodeGiflib((TheFolder().path / (std::string(name) + ".gif")).string(), frame);
      auto t2 = Clock::now();
      ours += t1 - t0;
      theirs += t2 - t1;
    }
  }
  state.counters["velk_per_giflib"] =
      static_cast<double>(ours.count()) / static_cast<double>(theirs.count() ? theirs.count() : 1);
}
BENCHMARK(BM_VelkPerGiflib)->Unit(benchmark::kMillisecond);

}  // namespace
