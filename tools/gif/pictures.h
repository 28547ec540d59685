#pragma once
// The two pictures, painted from their sources in content/pictures.
#include "tools/gif/indexed_picture.h"
#include "tools/gif/painter.h"
#include "tools/gif/scene_source.h"

namespace tools {

IndexedPicture PaintIntro(const SceneSource& source);
IndexedPicture PaintMembers(const SceneSource& source);

}  // namespace tools
