#include "app/issue_loader.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "app/file_argument.h"
#include "formats/issue_file/issue_content.h"
#include "magazine/issue/current_issue.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* kIssueFileName = "velk-two.velk";
}  // namespace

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

int ChooseIssue(const std::string& given, bool& layOut) {
  std::string error;
  if (!given.empty() && !IsIssueFile(given) && IsForeignFile(given, error)) {
    std::fprintf(stderr, "velk: %s\n", error.c_str());
    return 1;
  }
  if (!given.empty() && IsIssueFile(given)) {
    layOut = true;
    if (LoadIssueFile(given, error)) return 0;
    std::fprintf(stderr, "velk: %s\n", error.c_str());
    return 1;
  }
  std::string installed = InstalledIssueFile();
  if (installed.empty()) {
    std::fprintf(stderr,
                 "velk: no issue to show: %s is not installed with the program; give an issue "
                 "file with --issue=FILE.velk\n",
                 kIssueFileName);
    return 1;
  }
  layOut = given.empty();
  if (LoadIssueFile(installed, error)) return 0;
  std::fprintf(stderr, "velk: %s\n", error.c_str());
  return 1;
}

std::string InstalledIssueFileBeside(const std::string& programPath) {
  std::error_code ec;
  fs::path program = fs::canonical(programPath, ec);
  if (ec) return "";
  fs::path file = program.parent_path() / VELK_DATA_FROM_PROGRAM / kIssueFileName;
  if (!fs::is_regular_file(file, ec)) return "";
  return file.lexically_normal().string();
}

std::string InstalledIssueFile() {
  std::string installed = InstalledIssueFileBeside("/proc/self/exe");
  if (!installed.empty()) return installed;
#ifdef VELK_BUILD_TREE
  // A program run from its build tree reads the issue file the tree built; installed, never.
  std::error_code ec;
  std::string program = fs::canonical("/proc/self/exe", ec).string();
  std::string tree = fs::weakly_canonical(VELK_BUILD_TREE, ec).string() + "/";
  fs::path built = fs::path(VELK_BUILD_TREE) / "issue" / kIssueFileName;
  if (program.rfind(tree, 0) == 0 && fs::is_regular_file(built, ec)) return built.string();
#endif
  return "";
}
