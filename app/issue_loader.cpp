/*
 * Carries an issue from its file into memory and its data file back out to disk. LoadIssueFile
 * reads the whole file, has it parsed and only then makes it the current issue; LayOutDataFile
 * writes from that current issue, so a load has to succeed first.
 */
#include "app/issue_loader.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "app/c_file.h"
#include "formats/issue_file/issue_content.h"
#include "magazine/issue/current_issue.h"

namespace fs = std::filesystem;

bool IsIssueFile(const std::string& path) {
  CFile in = OpenCFile(path, "rb");
  uint8_t head[sizeof formats::kIssueMagic] = {};
  // A file that does not open, or is shorter than the magic, answers false and not an error.
  return in && std::fread(head, 1, sizeof head, in.get()) == sizeof head &&
         formats::HasIssueMagic(head, sizeof head);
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
  CFile in = OpenCFile(path, "rb");
  // The size was taken before the open, so a file that has shrunk since then comes up short here
  // and is refused.
  if (!in || std::fread(bytes.data(), 1, bytes.size(), in.get()) != bytes.size()) {
    error = path + ": cannot be read";
    return false;
  }
  formats::IssueContent content;
  std::string fault;
  if (!formats::ReadIssue(bytes.data(), bytes.size(), content, fault)) {
    error = path + ": " + fault;
    return false;
  }
  // Reached only after a full parse, so a failed load leaves the earlier current issue in place.
  SetCurrentIssue(std::move(content));
  return true;
}

bool LayOutDataFile(const std::string& folder, std::string& error) {
  const formats::IssueContent& issue = CurrentIssue();
  std::string path = folder + "/" + issue.meta.dataFile;
  // A plain FILE pointer, not a CFile, because the result of fclose is needed below and a CFile
  // would drop it.
  std::FILE* out = std::fopen(path.c_str(), "wb");
  bool written = out && std::fwrite(issue.dataFile.data(), 1, issue.dataFile.size(), out) ==
                            issue.dataFile.size();
  // Closing flushes: a full disk may show only then.
  if (out && std::fclose(out) != 0) written = false;
  if (!written) {
    error = path + ": cannot be written (is the disk full?)";
    return false;
  }
  return true;
}
