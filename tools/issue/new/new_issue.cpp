/*
 * Lays out a new issue's folder from the templates compiled into the tool. LayOutNewIssue first
 * settles the folder's full name and refuses a place it cannot use, then WriteAll copies each
 * template, filling placeholders in the two texts that have them. The target must be new or empty:
 * the cleaning up after a failure relies on that, as it deletes whatever the folder then holds.
 */
#include "tools/issue/new/new_issue.h"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>

#include "tools/content/text_rules.h"
#include "tools/issue/new/template_files.h"

namespace issue_new {

namespace {

namespace fs = std::filesystem;

// The distribution includes both ends, hence size() - 1; `alphabet` must not be empty, or that
// would wrap round to a huge index.
std::string RandomText(std::mt19937& random, const std::string& alphabet, int length) {
  std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
  std::string s;
  for (int i = 0; i < length; ++i) s += alphabet[pick(random)];
  return s;
}

// The search goes on after the inserted text, so a `to` that contains `from` is not replaced again
// without end. `from` must not be empty.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// The date is in UTC, so near midnight it can differ from the local one. The ten characters and
// the closing zero fit the buffer.
std::string Today() {
  std::time_t now = std::time(nullptr);
  std::tm day{};
  gmtime_r(&now, &day);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &day);
  return text;
}

// The issue's name is its folder's, where that makes a text of the description.
std::string IssueName(const fs::path& folder) {
  std::string name = folder.filename().string();
  // The name is empty for the root folder. Quotes and backslashes are refused along with overlong
  // and non-ASCII names; all of these fall back to the fixed name.
  if (name.empty() || name.size() > content::MaxText || !content::PlainAscii(name) ||
      name.find_first_of("\"\\") != std::string::npos)
    return "My issue";
  return name;
}

bool WriteAll(const fs::path& root, const fs::path& shown, const std::string& name,
              std::string& error) {
  std::mt19937 random(std::random_device{}());
  // Both texts are drawn once, before the loop, so that issue.txt and README.txt show the same
  // values. The alphabets leave out I, O, l, 0 and 1, which are easily misread.
  const std::string key =
      RandomText(random, "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789!#$%&*+-=?", 8);
  const std::string buildSwitch = "/" + RandomText(random, "ABCDEFGHJKLMNPQRSTUVWXYZ23456789", 8);
  for (const TemplateFile& f : TemplateFiles()) {
    std::string bytes(reinterpret_cast<const char*>(f.bytes), f.size);
    const std::string path = f.path;
    // Other templates are copied byte for byte, as a replacement could damage a file that is not
    // text.
    if (path == "issue.txt" || path == "README.txt") {
      ReplaceAll(bytes, "@NAME@", name);
      ReplaceAll(bytes, "@DIR@", shown.filename().string());
      ReplaceAll(bytes, "@DATE@", Today());
      ReplaceAll(bytes, "@SCRAMBLE_KEY@", key);
      ReplaceAll(bytes, "@BUILD_SWITCH@", buildSwitch);
    }
    const fs::path target = root / path;
    std::error_code ec;
    // The return value is no use here, being false also for a folder that already exists; only
    // `ec` tells of a failure.
    fs::create_directories(target.parent_path(), ec);
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a write that fails only then still shows in the test below.
    out.close();
    if (ec || !out) {
      error = (root / path).string() +
              ": cannot be written: " + (ec ? ec.message() : std::string("the disk may be full"));
      return false;
    }
  }
  return true;
}

}  // namespace

bool LayOutNewIssue(const std::string& folderName, std::string& error) {
  const fs::path folder(folderName);
  // "my-issue/" and "." name folders too: the issue's name is the folder's own.
  const fs::path named = fs::absolute(folder).lexically_normal();
  // A trailing slash leaves an empty file name, so the parent is the folder meant:
  // "/home/my-issue/" gives "/home/my-issue", and "." gives the current folder's full path.
  const fs::path whole = named.has_filename() ? named : named.parent_path();
  std::error_code ec;
  // Kept for the end: it decides whether a failure removes the folder or only its contents.
  const bool existed = fs::exists(folder, ec);
  if (existed && (!fs::is_directory(folder, ec) || !fs::is_empty(folder, ec))) {
    error = folder.string() + (fs::is_directory(folder, ec)
                                   ? " is not empty: name a new folder, and velk-issue new "
                                     "lays the issue out in it"
                                   : " is a file: name a new folder");
    return false;
  }
  // Only the last folder of the path is made here, so a mistyped parent is reported instead of
  // created.
  if (!existed && !fs::is_directory(whole.parent_path(), ec)) {
    error = whole.parent_path().string() +
            " is no folder: make it first, or name a folder in one that is";
    return false;
  }
  if (!existed && !fs::create_directory(folder, ec)) {
    error = folder.string() + ": cannot be made: " + ec.message();
    return false;
  }
  if (WriteAll(folder, whole, IssueName(whole), error)) return true;
  // Nothing is left of a half-written issue: the folder was new, or empty.
  if (!existed) {
    fs::remove_all(folder, ec);
  } else {
    // The folder was there before, so it stays; it was empty, so everything now in it was written
    // by this run.
    for (const auto& entry : fs::directory_iterator(folder, ec)) fs::remove_all(entry.path(), ec);
  }
  return false;
}

}  // namespace issue_new
