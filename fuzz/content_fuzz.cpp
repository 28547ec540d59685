// Any bytes as the organisers' text files through the readers the build and velk-check use: the
// issue's description, an article's lines, a described picture, the song's score and the saver's
// description. Whatever the bytes, each reader ends with a value or a fault, never a crash.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_target.h"
#include "tools/check/checks.h"
#include "tools/content/issue_description.h"
#include "tools/gif/pictures.h"
#include "tools/hsc/module.h"
#include "tools/hsc/score.h"
#include "tools/pack/saver_description.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The readers go line by line: a few kilobytes reach every path and keep a run short.
  size = std::min<size_t>(size, 2048);
  const std::string text(reinterpret_cast<const char*>(data), size);
  content::Faults faults;
  content::Description d = content::ParseDescription(text, "issue.txt", faults);
  if (!content::HasErrors(faults)) (void)content::TallScreenEntries(d);
  check::CheckArticleText("ARTICLE", text, {"ARTICLE"}, faults);

  tools::SceneSource source = tools::ParseSceneSource(text);
  try {
    // Painting a whole picture is slow: one input in 256 goes that far.
    if (size > 0 && data[0] == 'M' && size < 8) (void)tools::PaintMembers(source);
  } catch (const tools::SceneError&) {
  }
  (void)source.unused("members");

  std::string error;
  if (auto score = hsc::ParseScore(text, error)) (void)hsc::BuildModule(*score, error);
  (void)tools::ParseSaverDescription(text, error);
  return 0;
}
