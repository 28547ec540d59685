#pragma once
// The files of a new issue's folder, compiled into the tool from tools/issue/new/template.
#include <cstddef>
#include <vector>

namespace issue_new {

struct TemplateFile {
  const char* path;  // inside the new folder, '/' between folders
  const unsigned char* bytes;
  std::size_t size;
};

const std::vector<TemplateFile>& TemplateFiles();

}  // namespace issue_new
