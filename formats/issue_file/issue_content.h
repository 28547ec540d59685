#pragma once
// What an issue is, as the magazine reads it from its issue file: the stored screens, the tall
// screens, the menus with their tags, titles and actions, the article headers, the song, the
// data file's key and build switch, the sizes and fingerprints the start-up checks use, the
// data file itself, and what a shelf shows (the name, the number, a picture). Written into and
// read from the sections of an issue file, every limit checked.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/issue_file/issue_file.h"

namespace formats {

// The stored screens keep the sizes the magazine's screens are drawn at.
inline constexpr std::size_t kIntroScreenBytes = 940;
inline constexpr std::size_t kClosingScreenBytes = 1882;
inline constexpr std::size_t kStatusScreenBytes = 1623;
inline constexpr std::size_t kHelpScreenBytes = 716;
inline constexpr std::size_t kRawScreenBytes = 4000;
inline constexpr std::size_t kTallRowBytes = 160;
inline constexpr std::size_t kPageRows = 25;

// Limits of the content, each named in docs/issue-file.md.
inline constexpr std::size_t kMenuSections = 5;
inline constexpr std::size_t kMinMenuEntries = 1;
inline constexpr std::size_t kMaxMenuEntries = 8;
// Menu texts and header fields: printable ASCII of at most this many characters (the tools
// hold them to the columns they are drawn in).
inline constexpr std::size_t kMaxTextLength = 255;
inline constexpr std::size_t kMaxTallScreens = 40;
inline constexpr std::size_t kMaxTallRows = 2000;
inline constexpr std::size_t kScrambleKeyLength = 8;
inline constexpr std::size_t kMaxBuildSwitchLength = 255;
inline constexpr std::size_t kCompanionSizeCount = 7;
inline constexpr std::size_t kMemberCount = 9;
inline constexpr std::size_t kMaxMemberNameLength = 12;
inline constexpr std::size_t kMaxMetaBytes = 4096;
inline constexpr std::size_t kMaxMetaValueLength = 255;
inline constexpr std::size_t kMaxDescriptionLength = 1024;
inline constexpr std::size_t kMaxIconBytes = 64 * 1024;
inline constexpr std::size_t kMaxSongBytes = 64 * 1024;
inline constexpr std::size_t kMaxMenuBytes = 64 * 1024;

// What Enter on an entry opens.
enum class EntryAction : uint8_t { Screen = 1, Members = 2, Article = 3, Tall = 4 };
// The raw screens an entry can open.
enum class EntryScreen : uint8_t { Notes = 0, Contact = 1, Greetings = 2, Request = 3 };

struct ArticleFields {
  std::string segment;  // the marker line in the working file
  std::string heading, author, location;
};

struct MenuEntry {
  std::string tag;    // "-> ..." at column 56
  std::string title;  // the title line on row 25
  EntryAction action = EntryAction::Screen;
  EntryScreen screen = EntryScreen::Notes;  // for Screen
  uint16_t tall = 0;                        // for Tall: its index in tallScreens
  ArticleFields article;                    // for Article
};

struct MenuSection {
  std::string tag, title;
  std::vector<MenuEntry> entries;  // in row order, the first on row 13
};

struct TallPiece {
  uint16_t rows = 0;
  uint16_t lastPosition = 0;   // the image row shown on top on the last page
  std::vector<uint8_t> image;  // kTallRowBytes a row
};

struct MemberFingerprint {
  std::string name;
  uint32_t size = 0;
  uint32_t crc = 0;
};

struct IssueMeta {
  std::string name, number, date, organisers, description;
  std::string dataFile;  // the data file's DOS name
};

struct IssueContent {
  IssueMeta meta;
  std::vector<uint8_t> icon;  // a PNG picture
  // Crunched, each of its exact size.
  std::vector<uint8_t> introScreen, closingScreen, statusScreen, helpScreen;
  // Raw, kRawScreenBytes each.
  std::vector<uint8_t> notesScreen, contactScreen, greetingsScreen, articleHeaderScreen,
      requestScreen;
  std::vector<TallPiece> tallScreens;
  std::vector<MenuSection> menus;          // the main menu's five sections, in row order
  std::vector<uint8_t> song;               // an HSC module
  std::string scrambleKey;                 // kScrambleKeyLength bytes
  std::string buildSwitch;                 // in capitals
  std::vector<uint32_t> companionSizes;    // the saver, then fonts 1 to 6
  std::vector<MemberFingerprint> members;  // the files the unpacker writes
  std::vector<uint8_t> dataFile;
};

// The sections of `content`; false with the fault when a part passes a limit.
bool EncodeIssue(const IssueContent& content, IssueFile& file, std::string& error);
// The content of `file`'s sections; false with the fault (a missing section, a size or length
// past its limit, a reference to nothing).
bool DecodeIssue(const IssueFile& file, IssueContent& content, std::string& error);

// Both steps on a whole file's bytes.
bool WriteIssue(const IssueContent& content, std::vector<uint8_t>& out, std::string& error);
bool ReadIssue(const uint8_t* bytes, std::size_t size, IssueContent& content, std::string& error);

// Whether `name` is a DOS file name of at most eight and three capitals, digits, '-' or '_'.
bool IsDosFileName(const std::string& name);

}  // namespace formats
