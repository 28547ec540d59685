/*
 * Converts an issue between its fields in memory and the tagged sections of an issue file, with
 * checks in both directions. WriteIssue runs EncodeIssue and then the container writer; ReadIssue
 * runs the container reader and then DecodeIssue. The first failure stops the work and leaves its
 * reason in `error`, and the output may then be partly filled, so it is to be used only after a
 * true result. When decoding, TALL has to come before MENU, because menu entries name tall screens
 * by index and are checked against those already read.
 */
#include "formats/issue_file/issue_content.h"

#include <cstring>

#include "formats/issue_file/byte_cursor.h"

namespace formats {

namespace {

// Only these opening bytes are compared; the rest of the picture is not examined here.
constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// True for an empty string as well, so a caller that needs some text has to test for that itself,
// as SwitchSound does.
bool Printable(const std::string& s) {
  for (unsigned char c : s)
    if (c < 0x20 || c > 0x7E) return false;
  return true;
}

// Slashes, backslashes, colons and spaces are outside the set and a leading dot is refused, so an
// accepted name cannot hold a path and cannot be "." or "..".
bool NameCharacters(const std::string& s, bool lowerToo) {
  for (unsigned char c : s) {
    bool ok = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
              c == '-' || (lowerToo && c >= 'a' && c <= 'z');
    if (!ok) return false;
  }
  return !s.empty() && s[0] != '.';
}

// The screens of SCRN, in their order there.
struct ScreenSlot {
  // A pointer to a member, so that one table drives both EncodeScreens and DecodeScreens.
  std::vector<uint8_t> IssueContent::*bytes;
  std::size_t size;
};
// SCRN stores neither names nor sizes, so the order of this table is part of the file format.
// Swapping two rows of equal size would silently swap those screens in existing files.
constexpr ScreenSlot kScreenSlots[] = {
    {&IssueContent::introScreen, kIntroScreenBytes},
    {&IssueContent::closingScreen, kClosingScreenBytes},
    {&IssueContent::statusScreen, kStatusScreenBytes},
    {&IssueContent::helpScreen, kHelpScreenBytes},
    {&IssueContent::notesScreen, kRawScreenBytes},
    {&IssueContent::contactScreen, kRawScreenBytes},
    {&IssueContent::greetingsScreen, kRawScreenBytes},
    {&IssueContent::articleHeaderScreen, kRawScreenBytes},
    {&IssueContent::requestScreen, kRawScreenBytes},
};
constexpr std::size_t ScreensBytes() {
  std::size_t total = 0;
  for (const ScreenSlot& s : kScreenSlots) total += s.size;
  return total;
}

// The META keys, each with its field and its longest value.
struct MetaKey {
  const char* key;
  std::string IssueMeta::*field;
  std::size_t longest;
};
// Lines are written in this order but may be read in another. The 12 for the data file is the
// longest DOS name: 8 characters, a dot and 3 more.
constexpr MetaKey kMetaKeys[] = {
    {"name", &IssueMeta::name, kMaxMetaValueLength},
    {"number", &IssueMeta::number, kMaxMetaValueLength},
    {"date", &IssueMeta::date, kMaxMetaValueLength},
    {"organisers", &IssueMeta::organisers, kMaxMetaValueLength},
    {"description", &IssueMeta::description, kMaxDescriptionLength},
    {"datafile", &IssueMeta::dataFile, 12},
};

// The faults of decoding, each naming its section.
bool Fault(std::string& error, const std::string& tag, const std::string& what) {
  // The result is always false, so a decoder can set the message and fail in a single return
  // statement.
  error = "damaged: section " + tag + " " + what + ": fetch or copy the issue file again";
  return false;
}

bool ValidText(const std::string& s) {
  return s.size() <= kMaxTextLength && Printable(s);
}

// ---- META -----------------------------------------------------------------------------------

bool EncodeMeta(const IssueMeta& meta, std::vector<uint8_t>& out, std::string& error) {
  std::string text;
  for (const MetaKey& k : kMetaKeys) {
    const std::string& v = meta.*k.field;
    // A line break inside a value would end its line early, and the rest would be read back as a
    // line of its own.
    if (v.size() > k.longest || v.find_first_of("\r\n") != std::string::npos) {
      error = std::string("the issue's ") + k.key + " takes one line of at most " +
              std::to_string(k.longest) + " bytes";
      return false;
    }
    text += std::string(k.key) + "=" + v + "\n";
  }
  if (!IsDosFileName(meta.dataFile)) {
    error = "the data file's name \"" + meta.dataFile + "\" is not a DOS name (NAME.EXT)";
    return false;
  }
  out.assign(text.begin(), text.end());
  return true;
}

bool DecodeMeta(const std::vector<uint8_t>& bytes, IssueMeta& meta, std::string& error) {
  if (bytes.size() > kMaxMetaBytes)
    return Fault(error, "META", "passes its limit of " + std::to_string(kMaxMetaBytes) + " bytes");
  std::string text(bytes.begin(), bytes.end());
  if (text.find('\0') != std::string::npos) return Fault(error, "META", "holds a NUL byte");
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    // The last line may lack its newline; `at` then lands one past the end and the loop stops.
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    at = end + 1;
    // Lines that end in CR LF are accepted as well.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    std::size_t eq = line.find('=');
    if (eq == std::string::npos) return Fault(error, "META", "has a line without '='");
    // The split is at the first '=', so a value may hold more of them: "name=a=b" gives the value
    // "a=b".
    std::string key = line.substr(0, eq), value = line.substr(eq + 1);
    // Keys a later writer adds are left for it.
    for (const MetaKey& k : kMetaKeys) {
      if (key != k.key) continue;
      if (value.size() > k.longest)
        return Fault(error, "META",
                     "gives a " + key + " longer than " + std::to_string(k.longest) + " bytes");
      // A key given twice keeps its last value.
      meta.*k.field = value;
    }
  }
  // Tested after the loop because the line may be missing altogether; the field then still holds
  // what it held on entry, and that has to pass.
  if (!IsDosFileName(meta.dataFile))
    return Fault(error, "META", "names no data file of a DOS name (datafile=NAME.EXT)");
  return true;
}

// ---- SCRN and TALL --------------------------------------------------------------------------

bool EncodeScreens(const IssueContent& c, std::vector<uint8_t>& out, std::string& error) {
  for (const ScreenSlot& s : kScreenSlots) {
    const std::vector<uint8_t>& bytes = c.*s.bytes;
    // The size must match exactly, since DecodeScreens cuts the section at these fixed lengths and
    // one odd screen would shift the ones after it.
    if (bytes.size() != s.size) {
      error = "a stored screen has " + std::to_string(bytes.size()) + " bytes, not " +
              std::to_string(s.size);
      return false;
    }
    out.insert(out.end(), bytes.begin(), bytes.end());
  }
  return true;
}

bool DecodeScreens(const std::vector<uint8_t>& bytes, IssueContent& c, std::string& error) {
  if (bytes.size() != ScreensBytes())
    return Fault(
        error, "SCRN",
        "has " + std::to_string(bytes.size()) + " bytes, not " + std::to_string(ScreensBytes()));
  ByteCursor in(bytes);
  // The results need no test: the section's length was found equal to the sum of the slots, so no
  // take can run short.
  for (const ScreenSlot& s : kScreenSlots) in.take(s.size, c.*s.bytes);
  return true;
}

// The row count is tested before the subtraction, so that cannot go below zero. With pages of 25
// rows, a piece of 60 rows allows a lastPosition up to 35, where the page shows rows 35 to 59.
bool TallPieceSound(const TallPiece& t) {
  return t.rows > kPageRows && t.rows <= kMaxTallRows && t.lastPosition <= t.rows - kPageRows &&
         t.image.size() == t.rows * kTallRowBytes;
}

bool EncodeTall(const std::vector<TallPiece>& pieces, std::vector<uint8_t>& out,
                std::string& error) {
  if (pieces.size() > kMaxTallScreens) {
    error = "an issue holds at most " + std::to_string(kMaxTallScreens) + " tall screens";
    return false;
  }
  PutU16(out, static_cast<uint16_t>(pieces.size()));
  for (const TallPiece& t : pieces) {
    if (!TallPieceSound(t)) {
      error = "a tall screen of " + std::to_string(t.rows) + " rows is more than 25 and at most " +
              std::to_string(kMaxTallRows) + " rows of 160 bytes, its last page inside it";
      return false;
    }
    PutU16(out, t.rows);
    PutU16(out, t.lastPosition);
    out.insert(out.end(), t.image.begin(), t.image.end());
  }
  return true;
}

bool DecodeTall(const std::vector<uint8_t>& bytes, std::vector<TallPiece>& pieces,
                std::string& error) {
  ByteCursor in(bytes);
  uint16_t count = 0;
  // The count is bounded before the vector is sized by it, so a damaged count cannot ask for a
  // large allocation.
  if (!in.u16(count) || count > kMaxTallScreens)
    return Fault(
        error, "TALL",
        "does not give a count of at most " + std::to_string(kMaxTallScreens) + " tall screens");
  pieces.assign(count, {});
  for (TallPiece& t : pieces) {
    // The order of these tests matters: the row count is read and bounded before it sets how many
    // bytes to take. TallPieceSound comes last and adds the check of lastPosition.
    if (!in.u16(t.rows) || !in.u16(t.lastPosition) || t.rows <= kPageRows ||
        t.rows > kMaxTallRows || !in.take(t.rows * kTallRowBytes, t.image) || !TallPieceSound(t))
      return Fault(error, "TALL",
                   "holds a tall screen that is not 26 to " + std::to_string(kMaxTallRows) +
                       " whole rows with its last page inside it");
  }
  // Also false after a failed read, but those have already returned above.
  if (!in.atEnd()) return Fault(error, "TALL", "goes on after its last tall screen");
  return true;
}

// ---- MENU -----------------------------------------------------------------------------------

bool EncodeMenus(const IssueContent& c, std::vector<uint8_t>& out, std::string& error) {
  if (c.menus.size() != kMenuSections) {
    error = "the main menu has five sections, not " + std::to_string(c.menus.size());
    return false;
  }
  // The number of sections is fixed, yet it is stored so that DecodeMenus can compare it before
  // reading further.
  PutU8(out, static_cast<uint8_t>(c.menus.size()));
  for (const MenuSection& s : c.menus) {
    if (s.entries.size() < kMinMenuEntries || s.entries.size() > kMaxMenuEntries) {
      error = "a section has 1 to 8 entries, not " + std::to_string(s.entries.size());
      return false;
    }
    if (!ValidText(s.tag) || !ValidText(s.title)) {
      error = "a section's tag or title is not plain ASCII of at most 255 characters";
      return false;
    }
    // PutStr8's result is not looked at here, because ValidText has already limited the length of
    // both strings.
    PutStr8(out, s.tag);
    PutStr8(out, s.title);
    PutU8(out, static_cast<uint8_t>(s.entries.size()));
    for (const MenuEntry& e : s.entries) {
      if (!ValidText(e.tag) || !ValidText(e.title)) {
        error = "the entry " + e.tag +
                " has a tag or title that is not plain ASCII of at most "
                "255 characters";
        return false;
      }
      PutStr8(out, e.tag);
      PutStr8(out, e.title);
      // This byte tells the reader what follows: one byte for Screen and Tall, nothing for
      // Members, four strings for Article. DecodeEntry has to read exactly the same, or all later
      // entries are misread.
      PutU8(out, static_cast<uint8_t>(e.action));
      switch (e.action) {
        case EntryAction::Screen:
          PutU8(out, static_cast<uint8_t>(e.screen));
          break;
        case EntryAction::Members:
          break;
        case EntryAction::Article: {
          const ArticleFields& a = e.article;
          // The segment is held to file name characters and may not be empty, while heading,
          // author and location may be empty and may contain spaces.
          if (!NameCharacters(a.segment, true) || a.segment.size() > kMaxTextLength ||
              !ValidText(a.heading) || !ValidText(a.author) || !ValidText(a.location)) {
            error = "the article of entry " + e.tag + " has a malformed segment or header field";
            return false;
          }
          for (const std::string* f : {&a.segment, &a.heading, &a.author, &a.location})
            PutStr8(out, *f);
          break;
        }
        case EntryAction::Tall:
          if (e.tall >= c.tallScreens.size()) {
            error = "the entry " + e.tag + " opens a tall screen that is not there";
            return false;
          }
          PutU8(out, static_cast<uint8_t>(e.tall));
          break;
      }
    }
  }
  return true;
}

bool DecodeEntry(ByteCursor& in, std::size_t tallCount, MenuEntry& e, std::string& error) {
  uint8_t action = 0;
  if (!in.str8(e.tag) || !in.str8(e.title) || !in.u8(action))
    return Fault(error, "MENU", "ends inside an entry");
  if (!ValidText(e.tag) || !ValidText(e.title))
    return Fault(error, "MENU", "has a tag or title outside plain ASCII");
  switch (action) {
    case static_cast<uint8_t>(EntryAction::Screen): {
      uint8_t screen = 0;
      // Checked as a number before the cast. Request serves as the highest known value, so a
      // screen numbered above it would be refused until this test is changed.
      if (!in.u8(screen) || screen > static_cast<uint8_t>(EntryScreen::Request))
        return Fault(error, "MENU", "has an entry that opens an unknown screen");
      e.screen = static_cast<EntryScreen>(screen);
      break;
    }
    case static_cast<uint8_t>(EntryAction::Members):
      break;
    case static_cast<uint8_t>(EntryAction::Article): {
      ArticleFields& a = e.article;
      if (!in.str8(a.segment) || !in.str8(a.heading) || !in.str8(a.author) || !in.str8(a.location))
        return Fault(error, "MENU", "ends inside an article's fields");
      if (!NameCharacters(a.segment, true) || !ValidText(a.heading) || !ValidText(a.author) ||
          !ValidText(a.location))
        return Fault(error, "MENU", "has an article with a malformed segment or header field");
      break;
    }
    case static_cast<uint8_t>(EntryAction::Tall): {
      uint8_t index = 0;
      // An index counts from 0, so with 2 tall screens only 0 and 1 pass, and with none every
      // entry of this kind is refused.
      if (!in.u8(index) || index >= tallCount)
        return Fault(error, "MENU", "has an entry that opens a tall screen TALL does not hold");
      e.tall = index;
      break;
    }
    default:
      return Fault(error, "MENU", "has an entry of an unknown action " + std::to_string(action));
  }
  // Stored only now, when the switch has shown that the byte is one of the known actions.
  e.action = static_cast<EntryAction>(action);
  return true;
}

bool DecodeMenus(const std::vector<uint8_t>& bytes, IssueContent& c, std::string& error) {
  if (bytes.size() > kMaxMenuBytes)
    return Fault(error, "MENU", "passes its limit of " + std::to_string(kMaxMenuBytes) + " bytes");
  ByteCursor in(bytes);
  uint8_t sections = 0;
  if (!in.u8(sections) || sections != kMenuSections)
    return Fault(error, "MENU", "does not hold the main menu's five sections");
  c.menus.assign(sections, {});
  for (MenuSection& s : c.menus) {
    uint8_t entries = 0;
    if (!in.str8(s.tag) || !in.str8(s.title) || !in.u8(entries))
      return Fault(error, "MENU", "ends inside a section");
    if (!ValidText(s.tag) || !ValidText(s.title))
      return Fault(error, "MENU", "has a section tag or title outside plain ASCII");
    // Checked before the entries are allocated and read.
    if (entries < kMinMenuEntries || entries > kMaxMenuEntries)
      return Fault(
          error, "MENU",
          "has a section of " + std::to_string(entries) + " entries (1 to 8 fit rows 13 to 20)");
    s.entries.assign(entries, {});
    for (MenuEntry& e : s.entries)
      if (!DecodeEntry(in, c.tallScreens.size(), e, error)) return false;
  }
  if (!in.atEnd()) return Fault(error, "MENU", "goes on after its last section");
  return true;
}

// ---- KEYS and CHCK --------------------------------------------------------------------------

bool SwitchSound(const std::string& s) {
  // One word without spaces, semicolons or small letters; digits and other signs pass. "/BUILD" is
  // accepted, "/Build" is not.
  return !s.empty() && s.size() <= kMaxBuildSwitchLength && Printable(s) &&
         s.find_first_of(" ;abcdefghijklmnopqrstuvwxyz") == std::string::npos;
}

bool EncodeKeys(const IssueContent& c, std::vector<uint8_t>& out, std::string& error) {
  if (c.scrambleKey.size() != kScrambleKeyLength || !Printable(c.scrambleKey) ||
      !SwitchSound(c.buildSwitch)) {
    error = "the key is 8 characters of plain ASCII and the build switch one word in capitals";
    return false;
  }
  PutStr8(out, c.scrambleKey);
  PutStr8(out, c.buildSwitch);
  return true;
}

bool DecodeKeys(const std::vector<uint8_t>& bytes, IssueContent& c, std::string& error) {
  ByteCursor in(bytes);
  // Both strings must fill the section exactly. atEnd() comes after the reads, since it compares
  // the position they leave behind.
  if (!in.str8(c.scrambleKey) || !in.str8(c.buildSwitch) || !in.atEnd() ||
      c.scrambleKey.size() != kScrambleKeyLength || !Printable(c.scrambleKey) ||
      !SwitchSound(c.buildSwitch))
    return Fault(error, "KEYS", "does not hold a key of 8 characters and one build switch");
  return true;
}

bool EncodeChecks(const IssueContent& c, std::vector<uint8_t>& out, std::string& error) {
  if (c.companionSizes.size() != kCompanionSizeCount || c.members.size() != kMemberCount) {
    error = "the start-up checks take 7 companion sizes and 9 member fingerprints";
    return false;
  }
  PutU8(out, static_cast<uint8_t>(c.companionSizes.size()));
  for (uint32_t size : c.companionSizes) PutU32(out, size);
  PutU8(out, static_cast<uint8_t>(c.members.size()));
  for (const MemberFingerprint& m : c.members) {
    // The same name rule as in DecodeChecks, so a name written here is accepted when the file is
    // read.
    if (m.name.size() > kMaxMemberNameLength || !NameCharacters(m.name, true)) {
      error = "the member name \"" + m.name + "\" is not a file name of at most 12 characters";
      return false;
    }
    PutStr8(out, m.name);
    PutU32(out, m.size);
    PutU32(out, m.crc);
  }
  return true;
}

bool DecodeChecks(const std::vector<uint8_t>& bytes, IssueContent& c, std::string& error) {
  ByteCursor in(bytes);
  uint8_t sizes = 0;
  if (!in.u8(sizes) || sizes != kCompanionSizeCount)
    return Fault(error, "CHCK", "does not hold the 7 companion sizes");
  c.companionSizes.assign(sizes, 0);
  // A short section is not noticed here, but the cursor stays failed, so the read of the member
  // count below fails and reports it.
  for (uint32_t& s : c.companionSizes) in.u32(s);
  uint8_t members = 0;
  if (!in.u8(members) || members != kMemberCount)
    return Fault(error, "CHCK", "does not hold the 9 member fingerprints");
  c.members.assign(members, {});
  for (MemberFingerprint& m : c.members) {
    if (!in.str8(m.name) || !in.u32(m.size) || !in.u32(m.crc))
      return Fault(error, "CHCK", "ends inside a member's fingerprint");
    if (m.name.size() > kMaxMemberNameLength || !NameCharacters(m.name, true))
      return Fault(error, "CHCK", "names a member that is not a plain file name");
  }
  if (!in.atEnd()) return Fault(error, "CHCK", "goes on after its last fingerprint");
  return true;
}

// Returns the section's own bytes, not a copy, so the pointer is good only while the file's
// sections stay unchanged. A missing section gets a message of its own, apart from the damage that
// Fault reports.
const std::vector<uint8_t>* Need(const IssueFile& file, const char* tag, std::string& error) {
  const IssueSection* s = file.find(tag);
  if (!s) {
    error = std::string("incomplete: it has no section ") + tag +
            " (made by another program or an older tool?): build it again with velk-issue build";
    return nullptr;
  }
  return &s->bytes;
}

}  // namespace

bool IsDosFileName(const std::string& name) {
  // Splits at the first dot, so a second one lands in the extension and is refused there.
  // "ISSUE.DAT" and "ISSUE" pass; "ISSUE.", ".DAT" and "A.B.C" do not.
  std::size_t dot = name.find('.');
  std::string base = name.substr(0, dot);
  std::string ext = dot == std::string::npos ? "" : name.substr(dot + 1);
  auto plain = [](const std::string& s) {
    for (unsigned char c : s)
      if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_')) return false;
    return true;
  };
  return !base.empty() && base.size() <= 8 && ext.size() <= 3 && plain(base) && plain(ext) &&
         (dot == std::string::npos || !ext.empty());
}

bool EncodeIssue(const IssueContent& c, IssueFile& file, std::string& error) {
  file.sections.clear();
  // Appends an empty section and returns its bytes to be filled. The reference must be used before
  // the next add, which may move the sections.
  auto add = [&file](const char* tag) -> std::vector<uint8_t>& {
    file.sections.push_back({tag, {}});
    return file.sections.back().bytes;
  };
  // DecodeIssue looks sections up by tag, so it does not depend on the order in which they are
  // added here.
  if (!EncodeMeta(c.meta, add("META"), error)) return false;
  // The size is tested first, so that memcmp cannot read past the end of a picture shorter than
  // the signature.
  if (c.icon.size() > kMaxIconBytes || c.icon.size() < sizeof kPngSignature ||
      std::memcmp(c.icon.data(), kPngSignature, sizeof kPngSignature) != 0) {
    error =
        "the issue's picture is a PNG file of at most " + std::to_string(kMaxIconBytes) + " bytes";
    return false;
  }
  add("ICON") = c.icon;
  if (!EncodeScreens(c, add("SCRN"), error)) return false;
  if (!EncodeTall(c.tallScreens, add("TALL"), error)) return false;
  if (!EncodeMenus(c, add("MENU"), error)) return false;
  if (c.song.empty() || c.song.size() > kMaxSongBytes) {
    error = "the song is an HSC module of 1 to " + std::to_string(kMaxSongBytes) + " bytes";
    return false;
  }
  add("SONG") = c.song;
  if (!EncodeKeys(c, add("KEYS"), error)) return false;
  if (!EncodeChecks(c, add("CHCK"), error)) return false;
  if (c.dataFile.empty()) {
    error = "the issue has no data file";
    return false;
  }
  add("DATA") = c.dataFile;
  return true;
}

bool DecodeIssue(const IssueFile& file, IssueContent& c, std::string& error) {
  // Clears what the caller's issue held before, so nothing of an earlier issue is mixed into this
  // one.
  c = IssueContent{};
  const std::vector<uint8_t>* s = nullptr;
  if (!(s = Need(file, "META", error)) || !DecodeMeta(*s, c.meta, error)) return false;
  if (!(s = Need(file, "ICON", error))) return false;
  if (s->size() > kMaxIconBytes || s->size() < sizeof kPngSignature ||
      std::memcmp(s->data(), kPngSignature, sizeof kPngSignature) != 0)
    return Fault(error, "ICON",
                 "is not a PNG picture of at most " + std::to_string(kMaxIconBytes) + " bytes");
  c.icon = *s;
  if (!(s = Need(file, "TALL", error)) || !DecodeTall(*s, c.tallScreens, error)) return false;
  if (!(s = Need(file, "MENU", error)) || !DecodeMenus(*s, c, error)) return false;
  if (!(s = Need(file, "SONG", error))) return false;
  if (s->empty() || s->size() > kMaxSongBytes)
    return Fault(error, "SONG",
                 "is not a module of 1 to " + std::to_string(kMaxSongBytes) + " bytes");
  c.song = *s;
  if (!(s = Need(file, "KEYS", error)) || !DecodeKeys(*s, c, error)) return false;
  if (!(s = Need(file, "CHCK", error)) || !DecodeChecks(*s, c, error)) return false;
  // The large sections last, so a reader of small damaged files still reaches the menus.
  if (!(s = Need(file, "SCRN", error)) || !DecodeScreens(*s, c, error)) return false;
  if (!(s = Need(file, "DATA", error))) return false;
  // The data file is carried as it stands; an empty one is the only kind refused here.
  if (s->empty()) return Fault(error, "DATA", "is empty");
  c.dataFile = *s;
  return true;
}

bool WriteIssue(const IssueContent& content, std::vector<uint8_t>& out, std::string& error) {
  IssueFile file;
  // The container is written only when all sections have been encoded.
  return EncodeIssue(content, file, error) && WriteIssueFile(file, out, error);
}

bool ReadIssue(const uint8_t* bytes, std::size_t size, IssueContent& content, std::string& error) {
  IssueFile file;
  // The sections are copied into `content`, so it does not depend on the local `file` after the
  // return.
  return ReadIssueFile(bytes, size, file, error) && DecodeIssue(file, content, error);
}

}  // namespace formats
