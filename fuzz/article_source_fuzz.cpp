// Any article source and fact sheet through the organisers' article tools: the first byte picks
// where the input splits into a fact sheet and an article. Whatever the bytes, building never
// reads outside its input, every stored line fits the viewer or is reported, and the checks end.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_target.h"
#include "tools/articles/article_source.h"
#include "tools/articles/issue_facts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > 1024) return 0;  // the checks are regular expressions: keep runs short
  std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  size_t split = bytes.size() * data[0] / 256;
  std::string sheet = bytes.substr(0, split), source = bytes.substr(split);

  articles::Built built = articles::BuildArticle(source, "fuzz.txt");
  if (built.errors.empty()) {
    if (built.lines.size() > 500) std::abort();
    for (const auto& line : built.lines)
      if (articles::VisibleColumns(line) > 74 || line.size() > 125) std::abort();
  }
  articles::Facts facts = articles::ParseFacts(sheet, "facts.txt");
  std::string shown;
  for (const auto& line : built.lines) shown += articles::ShownText(line) + " ";
  articles::CheckPieces(facts, {{"FUZZ.ART", "Somebody", shown}});
  articles::CheckMembersPicture(facts, source);
  articles::CheckGreetings(facts, shown);
  return 0;
}
