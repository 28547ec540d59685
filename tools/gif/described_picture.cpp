#include "tools/gif/described_picture.h"

#include <exception>
#include <map>
#include <mutex>
#include <utility>

#include "tools/gif/pictures.h"

namespace tools {

namespace {
// Painting takes a tenth of a second; the same text paints the same picture.
std::map<std::pair<std::string, std::string>, DescribedPicture>& Painted() {
  static std::map<std::pair<std::string, std::string>, DescribedPicture> painted;
  return painted;
}
}  // namespace

const DescribedPicture& PaintDescribedPicture(const std::string& name, const std::string& text) {
  static std::mutex painting;
  std::lock_guard<std::mutex> lock(painting);  // the checks may run on threads of their own
  auto key = std::make_pair(name, text);
  auto found = Painted().find(key);
  if (found != Painted().end()) return found->second;
  DescribedPicture d;
  SceneSource source = ParseSceneSource(text);
  try {
    d.picture = name == "intro" ? PaintIntro(source) : PaintMembers(source);
    d.errors = source.unused(name);
  } catch (const std::exception& e) {
    d.errors.push_back(e.what());
  }
  if (!d.errors.empty()) d.picture.reset();
  return Painted().emplace(std::move(key), std::move(d)).first->second;
}

}  // namespace tools
