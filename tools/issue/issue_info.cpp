/*
 * Reads an issue file whole, takes it apart and prints its contents as a listing on standard
 * output. The bytes pass through two stages, first the split into tagged sections and then the
 * decoding of those sections into menus, song, picture and data file; the listing draws on both
 * results. Both stages finish before the first line is printed, so a damaged file gives one line
 * on standard error and no partial listing.
 */
#include "tools/issue/issue_info.h"

#include <cinttypes>
#include <cstdio>

#include "formats/issue_file/crc32.h"
#include "formats/issue_file/issue_content.h"
#include "formats/issue_file/issue_file.h"
#include "tools/issue/companion_files.h"

namespace issue {

namespace {

// The listed values return from inside the switches. A screen value outside the four leaves the
// inner switch by the break and, like an unlisted action, ends at the "?" below.
const char* ActionName(const formats::MenuEntry& e) {
  switch (e.action) {
    case formats::EntryAction::Screen:
      switch (e.screen) {
        case formats::EntryScreen::Notes:
          return "notes";
        case formats::EntryScreen::Contact:
          return "contact";
        case formats::EntryScreen::Greetings:
          return "greetings";
        case formats::EntryScreen::Request:
          return "request";
      }
      break;
    case formats::EntryAction::Members:
      return "members";
    case formats::EntryAction::Article:
      return "article";
    case formats::EntryAction::Tall:
      return "tall";
  }
  return "?";
}

}  // namespace

int PrintIssueInfo(const std::string& file) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(file, bytes, formats::kMaxIssueFileBytes)) {
    std::fprintf(stderr,
                 "velk-issue: %s: cannot be read, or larger than an issue file may be "
                 "(16 MB)\n",
                 file.c_str());
    return 1;
  }
  formats::IssueFile sections;
  formats::IssueContent c;
  std::string error;
  // DecodeIssue works on the sections ReadIssueFile has filled, so it runs only when the split
  // succeeded; `error` is shared, as at most one of the two can have failed.
  if (!formats::ReadIssueFile(bytes.data(), bytes.size(), sections, error) ||
      !formats::DecodeIssue(sections, c, error)) {
    std::fprintf(stderr, "velk-issue: %s: %s\n", file.c_str(), error.c_str());
    return 1;
  }
  std::printf("%s: issue file, format %u, %zu bytes, %zu sections\n", file.c_str(),
              formats::kIssueFormatVersion, bytes.size(), sections.sections.size());
  std::printf(
      "  name         %s\n  number       %s\n  date         %s\n  organisers   %s\n"
      "  description  %s\n  data file    %s\n",
      c.meta.name.c_str(), c.meta.number.c_str(), c.meta.date.c_str(), c.meta.organisers.c_str(),
      c.meta.description.c_str(), c.meta.dataFile.c_str());
  std::printf("\nsections:\n");
  for (const formats::IssueSection& s : sections.sections)
    std::printf("  %s  %9zu bytes  crc32 %08" PRIx32 "\n", s.tag.c_str(), s.bytes.size(),
                formats::Crc32(s.bytes.data(), s.bytes.size()));
  std::printf("\nmenus:\n");
  for (const formats::MenuSection& m : c.menus) {
    // The plural is chosen for the count: 1 prints "1 entry", 0 prints "0 entries".
    std::printf("  %-15s  %zu entr%s  %s\n", m.tag.c_str(), m.entries.size(),
                m.entries.size() == 1 ? "y" : "ies", m.title.c_str());
    for (const formats::MenuEntry& e : m.entries) {
      std::printf("    %-15s  %-9s", e.tag.c_str(), ActionName(e));
      if (e.action == formats::EntryAction::Article) std::printf("  %s", e.article.segment.c_str());
      // A tall entry carries an index into tallScreens, not the screen itself, so its row count is
      // looked up there.
      if (e.action == formats::EntryAction::Tall)
        std::printf("  %u rows", c.tallScreens[e.tall].rows);
      std::printf("\n");
    }
  }
  std::printf("\nsong: %zu bytes; picture: %zu bytes; data file: %zu bytes, crc32 %08" PRIx32 "\n",
              c.song.size(), c.icon.size(), c.dataFile.size(),
              formats::Crc32(c.dataFile.data(), c.dataFile.size()));
  return 0;
}

}  // namespace issue
