/*
 * Judges a file cheaply before anything loads it: a matching start turns the first magazine word
 * into the issue to run, while name and size alone rule out files that can be neither kind.
 */
#include "app/file_argument.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "formats/issue_file/issue_file.h"

void TakeIssueFileArgument(Settings& settings) {
  if (!settings.issueFile.empty() || settings.magazine.empty()) return;
  const std::string& word = settings.magazine.front();
  std::ifstream in(word, std::ios::binary);
  char head[sizeof formats::kIssueMagic] = {};
  if (!in.read(head, sizeof head)) return;
  if (!std::equal(std::begin(head), std::end(head), std::begin(formats::kIssueMagic))) return;
  // `word` refers to the vector's first element, so it is copied out before the erase ends it.
  settings.issueFile = word;
  settings.magazine.erase(settings.magazine.begin());
}

bool IsForeignFile(const std::string& path, std::string& error) {
  constexpr std::uintmax_t kUnpackerBytes = 111'675;
  std::string name = std::filesystem::path(path).filename().string();
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const bool velkName = name.size() > 5 && name.compare(name.size() - 5, 5, ".velk") == 0;
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  // A size that cannot be read gives no verdict here. A 200,000-byte NOTES.DAT passes as a
  // possible data file; a 200,000-byte X.VELK does not.
  if (ec || (!velkName && size >= kUnpackerBytes)) return false;
  error = path + ": not an issue file of Velk (it does not begin as one)" +
          (velkName ? std::string() : " nor a data file") +
          ": give an issue file made by velk-issue build";
  return true;
}
