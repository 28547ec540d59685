#include "app/issue_loader.h"

#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "formats/issue_file/issue_content.h"
#include "magazine/issue/current_issue.h"

namespace fs = std::filesystem;

bool IsIssueFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char head[sizeof formats::kIssueMagic] = {};
  in.read(head, sizeof head);
  return in.gcount() == sizeof head &&
         formats::HasIssueMagic(reinterpret_cast<const uint8_t*>(head), sizeof head);
}

bool LoadIssueFile(const std::string& path, std::string& error) {
  std::error_code ec;
  auto size = fs::file_size(path, ec);
  if (ec) {
    error = path + ": cannot be read (" + ec.message() + ")";
    return false;
  }
  // The limit is checked before a byte is read, so a huge file costs nothing.
  if (size > formats::kMaxIssueFileBytes) {
    error = path + ": larger than an issue file may be (16 MB): give an issue file (.velk)";
    return false;
  }
  std::vector<uint8_t> bytes(static_cast<std::size_t>(size));
  std::ifstream in(path, std::ios::binary);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!in || in.gcount() != static_cast<std::streamsize>(bytes.size())) {
    error = path + ": cannot be read";
    return false;
  }
  formats::IssueContent content;
  std::string fault;
  if (!formats::ReadIssue(bytes.data(), bytes.size(), content, fault)) {
    error = path + ": " + fault;
    return false;
  }
  SetCurrentIssue(std::move(content));
  return true;
}

bool LayOutDataFile(const std::string& folder, std::string& error) {
  const formats::IssueContent& issue = CurrentIssue();
  std::string path = folder + "/" + issue.meta.dataFile;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(issue.dataFile.data()),
            static_cast<std::streamsize>(issue.dataFile.size()));
  out.close();
  if (!out) {
    error = path + ": cannot be written (is the disk full?)";
    return false;
  }
  return true;
}
