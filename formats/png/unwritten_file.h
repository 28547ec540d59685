#pragma once
// What is left of a file that could not be written: the PNG writer's pictures and the files
// written beside them.
#include <string>

namespace png_file {

// Removes what was begun of `path`: a file of its own, never what a link leads to or a device.
void RemoveBegun(const std::string& path);

// Removes what was begun of `path` and says why it could not be written, in the system's words.
std::string Unwritten(const std::string& path, int error);

}  // namespace png_file
