#pragma once
// velk-issue build: a content folder made into an issue file. The article sources are wrapped into
// the folder's stored articles, the folder is checked as velk-check checks it, the screens, the
// song and the picture made, the data file assembled and enciphered, and everything written as
// one issue file.
#include <string>
#include <vector>

#include "formats/issue_file/issue_content.h"
#include "tools/check/checks.h"

namespace issue {

struct BuildOptions {
  std::string folder;        // the content folder
  std::string output;        // the issue file to write
  check::FontFolders fonts;  // where the system's fonts are, for the check
  // The companion programs the unpacker carries: a folder of them (members/ and velkdata.exe, as
  // the native build makes them), or an issue file whose own are taken.
  std::string companions;
  std::string companionsFrom;
  // Beside the issue file, for the native build's tests: the data file as a reader's run folder
  // holds it, and the organisers' plain one before the build mode enciphers it.
  std::string dataFileOut, plainDataFileOut;
  bool strict = false;  // a warning of the check is a fault too
};

// Makes the issue's content; false with every fault said on `errors` (a line each).
bool MakeIssue(const BuildOptions& options, formats::IssueContent& content,
               std::vector<std::string>& errors);

// Makes the issue and writes it; nothing is left at the output when it fails. Answers the exit
// status: 0 written, 1 on faults.
int BuildIssue(const BuildOptions& options);

}  // namespace issue
