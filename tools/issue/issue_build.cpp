/*
 * Makes an issue file out of a content folder. BuildIssue has a Maker check the folder and fill an
 * IssueContent step by step, then writes the result only if the shared list of errors is still
 * empty. The order of the steps matters: the check reads the description that the others work
 * from, the screens step keeps the intro cells for the icon, and the scramble key must be set
 * before the data file is enciphered. Output goes through a partial file that is renamed into
 * place.
 */
#include "tools/issue/issue_build.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>

#include "formats/issue_file/data_cipher.h"
#include "tools/art/art_reader.h"
#include "tools/art/crunch.h"
#include "tools/art/icon.h"
#include "tools/articles/article_source.h"
#include "tools/articles/content_check.h"
#include "tools/articles/folder_article.h"
#include "tools/check/checks.h"
#include "tools/content/content_files.h"
#include "tools/content/issue_description.h"
#include "tools/content/text_rules.h"
#include "tools/datafile/data_file_layout.h"
#include "tools/hsc/module.h"
#include "tools/hsc/score.h"
#include "tools/issue/companion_files.h"

namespace fs = std::filesystem;

namespace issue {

namespace {

using formats::EntryAction;
using formats::EntryScreen;

// The data file's DOS name, as the magazine has always called it.
constexpr const char* kDataFileName = "VELK-TWO.DAT";

// The stored screens and how each is made from its art.
struct CrunchedSlot {
  const char* art;
  std::vector<uint8_t> formats::IssueContent::*bytes;
  std::size_t size;
  int drawRows;
  std::vector<art::CellArea> spaces;
};

struct RawSlot {
  const char* art;
  std::vector<uint8_t> formats::IssueContent::*bytes;
};

const std::vector<CrunchedSlot>& CrunchedSlots() {
  // The status screen leaves its two bottom rows for the status and title lines and draws the
  // menu tags' place as spaces; the help screen leaves everything below its frame for the prompt.
  static const std::vector<CrunchedSlot> slots = {
      {"intro", &formats::IssueContent::introScreen, formats::kIntroScreenBytes, 25, {}},
      {"closing", &formats::IssueContent::closingScreen, formats::kClosingScreenBytes, 25, {}},
      {"status",
       &formats::IssueContent::statusScreen,
       formats::kStatusScreenBytes,
       23,
       {{54, 72, 13, 20}}},
      {"help", &formats::IssueContent::helpScreen, formats::kHelpScreenBytes, 16, {}},
  };
  return slots;
}

const RawSlot kRawSlots[] = {
    {"notes", &formats::IssueContent::notesScreen},
    {"contact", &formats::IssueContent::contactScreen},
    {"greetings", &formats::IssueContent::greetingsScreen},
    {"article_header", &formats::IssueContent::articleHeaderScreen},
    {"request", &formats::IssueContent::requestScreen},
};

// The raw screens an entry can open, by the name its "opens" gives.
struct OpenedScreen {
  const char* name;
  EntryScreen screen;
};
const OpenedScreen kOpenedScreens[] = {{"notes", EntryScreen::Notes},
                                       {"contact", EntryScreen::Contact},
                                       {"greetings", EntryScreen::Greetings},
                                       {"request", EntryScreen::Request}};

// Serves one make() call. It keeps references to the options and the error list, so both must
// outlive it. A step that fails adds to errors_ and lets the later ones run, so one build can
// report the faults of several steps; only a failed check stops at once.
class Maker {
 public:
  Maker(const BuildOptions& o, std::vector<std::string>& errors) : o_(o), errors_(errors) {}

  // Success means errors_ is empty at the end, so the caller has to hand in an empty list: an old
  // entry would already make check() fail.
  bool make(formats::IssueContent& c) {
    const std::string folder = o_.folder;
    // The companion programs made from the folder take as long as the check: both at once (a
    // folder with faults makes none, and the check says why).
    if (o_.companions.empty() && o_.companionsFrom.empty())
      made_ = std::async(std::launch::async, [this] {
        // Runs on another thread: it reads o_ and fills its own `m`, and leaves alone d_ and
        // errors_, which check() is changing. A fault travels in m.error until dataFile() takes
        // it.
        MadeCompanions m;
        m.ok = CompanionsMadeFromContent(o_.folder, o_.fonts, m.companions, m.error);
        return m;
      });
    if (!check()) {
      // The task uses this Maker, so it is waited for; its result is dropped, since check() has
      // already recorded why the build stops.
      if (made_.valid()) made_.wait();
      return false;
    }
    facts(c);
    screens(c);
    menus(c);
    song(c);
    icon(c);
    dataFile(c);
    return errors_.empty();
  }

 private:
  void fail(const std::string& what) { errors_.push_back(what); }

  // The velk-articles build step: a stored article (articles/SEGMENT) kept beside its source is
  // made again from the source where it differs, so that it stays what the data file holds. A
  // source alone is the article as it is; a source's own faults are the check's to report.
  void wrapSources() {
    for (const std::string& name : content::SegmentNames(d_)) {
      std::string source, stored, current;
      const std::string from = o_.folder + "/articles-src/" + name + ".txt";
      const std::string to = o_.folder + "/articles/" + name;
      if (!content::ReadFile(from, source) || !content::ReadFile(to, current)) continue;
      articles::Built built = articles::BuildArticle(source, from);
      if (!built.errors.empty()) continue;
      stored = articles::StoredBytes(built.lines);
      // Written only when the bytes differ, so an article that is up to date is not touched.
      if (current != stored && !content::WriteFile(to, stored)) fail(to + ": cannot be written");
    }
  }

  // Every fault of the folder at once, as velk-check reports them, after the sources are wrapped.
  bool check() {
    content::Faults faults, reading;
    // This first reading only serves to name the segments for wrapSources(). Its faults are
    // dropped, and d_ is emptied before CheckFolder gets it, so that nothing is reported or
    // entered twice.
    content::ReadDescription(o_.folder + "/issue.txt", d_, reading);
    if (!content::HasErrors(reading)) wrapSources();
    d_ = {};
    check::CheckFolder(o_.folder, o_.fonts, d_, faults);
    // A warning counts as a fault only in a strict build; otherwise it is passed over here without
    // a word.
    for (const auto& f : faults)
      if (!f.warning || o_.strict) fail(content::FaultLine(f));
    return errors_.empty();
  }

  void facts(formats::IssueContent& c) {
    // Filled by position, so this order must stay that of the fields in `meta`.
    c.meta = {d_.name.value,       d_.number.value, d_.date.value,
              d_.organisers.value, d_.about.value,  kDataFileName};
    // dataFile() enciphers with this key, so facts() has to run before it.
    c.scrambleKey = d_.scrambleKey.value;
    c.buildSwitch = d_.buildSwitch.value;
  }

  // Gives the one art file of a screen, or an empty string after recording the fault; callers test
  // for that and do not report it again.
  std::string artOf(const std::string& name) {
    std::string found;
    for (const char* ext : {".ans", ".bin"}) {
      std::string path = o_.folder + "/screens/" + name + ext;
      std::error_code ec;
      if (fs::is_regular_file(path, ec)) {
        if (!found.empty()) {
          fail(o_.folder + "/screens holds both " + name + ".ans and " + name +
               ".bin: keep the one the issue shows");
          return "";
        }
        found = path;
      }
    }
    if (found.empty())
      fail(o_.folder + "/screens/" + name + ".ans is missing (or " + name +
           ".bin): every issue has this screen");
    return found;
  }

  // A missing file skips just that screen, but an ArtError leaves both loops, so the screens after
  // it are not looked at in this run.
  void screens(formats::IssueContent& c) {
    try {
      for (const CrunchedSlot& s : CrunchedSlots()) {
        std::string path = artOf(s.art);
        if (path.empty()) continue;
        std::vector<uint8_t> page = art::ReadArtFile(path).Rows(art::kScreenRows, path);
        // Kept before crunching: icon() needs the plain cells.
        if (std::string(s.art) == "intro") introCells_ = page;
        c.*s.bytes = art::CrunchToSize(page, s.drawRows, s.size, path, s.spaces);
      }
      for (const RawSlot& s : kRawSlots) {
        std::string path = artOf(s.art);
        if (!path.empty()) c.*s.bytes = art::ReadArtFile(path).Rows(art::kScreenRows, path);
      }
    } catch (const art::ArtError& e) {
      fail(e.what());
    }
  }

  // A tall screen for the entry that opens one, in the order the menus open them.
  uint16_t tall(formats::IssueContent& c, const content::Entry& e) {
    std::string path = artOf(e.opens.value);
    formats::TallPiece piece;
    piece.rows = static_cast<uint16_t>(e.rows);
    // The row count, or `shown` where it is set, less one screenful: with a 25-row screen, 100
    // rows give 75, or 55 when `shown` is 80.
    piece.lastPosition = static_cast<uint16_t>((e.shown ? e.shown : e.rows) - content::ScreenRows);
    try {
      if (!path.empty()) piece.image = art::ReadArtFile(path).Rows(e.rows, path);
    } catch (const art::ArtError& error) {
      fail(error.what());
    }
    // Added even when the art failed, so the index returned always names a piece; the recorded
    // fault keeps the issue from being written.
    c.tallScreens.push_back(std::move(piece));
    return static_cast<uint16_t>(c.tallScreens.size() - 1);
  }

  // The first test that fits decides: an article section takes every entry as an article, then a
  // row count makes a tall screen whatever `opens` says, then "members", then the table of raw
  // screens.
  formats::MenuEntry entry(formats::IssueContent& c, const content::SectionShape& shape,
                           const content::Entry& e) {
    formats::MenuEntry m;
    m.tag = e.tag.value;
    m.title = e.title.value;
    const std::string& opens = e.opens.value;
    if (shape.articles) {
      m.action = EntryAction::Article;
      m.article = {opens, e.heading.value, e.author.value, e.location.value};
      return m;
    }
    if (e.rows > 0) {
      m.action = EntryAction::Tall;
      m.tall = tall(c, e);
      return m;
    }
    if (opens == "members") {
      m.action = EntryAction::Members;
      return m;
    }
    for (const OpenedScreen& s : kOpenedScreens)
      if (opens == s.name) {
        m.action = EntryAction::Screen;
        m.screen = s.screen;
        return m;
      }
    fail(d_.file + ":" + std::to_string(e.opens.line) + ": '" + opens +
         "' is nothing an entry can open");
    return m;
  }

  void menus(formats::IssueContent& c) {
    // The shapes set the order of the menus, not the description, and a shape without a section is
    // a fault.
    for (const content::SectionShape& shape : content::SectionShapes()) {
      const content::Section* s = content::FindSection(d_, shape.name);
      if (!s) {
        fail(d_.file + ": the section " + shape.name + " is missing");
        continue;
      }
      formats::MenuSection section{s->tag.value, s->title.value, {}};
      for (const content::Entry& e : s->entries) section.entries.push_back(entry(c, shape, e));
      c.menus.push_back(std::move(section));
    }
  }

  void song(formats::IssueContent& c) {
    std::vector<std::string> scores;
    std::error_code ec;
    // With `ec` a missing music folder yields no files instead of throwing, and the count below
    // reports it as 0 scores.
    for (const auto& f : fs::directory_iterator(o_.folder + "/music", ec))
      if (f.path().extension() == ".score") scores.push_back(f.path().string());
    if (scores.size() != 1) {
      fail(o_.folder + "/music holds " + std::to_string(scores.size()) +
           " scores (*.score): an issue has one song");
      return;
    }
    std::string text, error;
    if (!content::ReadFile(scores[0], text)) {
      fail(scores[0] + ": cannot be read");
      return;
    }
    auto score = hsc::ParseScore(text, error);
    auto module = score ? hsc::BuildModule(*score, error) : std::nullopt;
    if (!module) {
      fail(scores[0] + ": " + error);
      return;
    }
    c.song = *module;
  }

  // The picture a shelf shows: the V of the logo, from the intro screen's art.
  void icon(formats::IssueContent& c) {
    // Empty when the intro art could not be read, which screens() has already reported.
    if (introCells_.empty()) return;
    // A passing file beside the output, since WriteIconPng writes to a path: for out/a it is
    // out/a.icon.png. It is read back and then removed below, also after an ArtError.
    fs::path png = fs::path(o_.output).concat(".icon.png");
    try {
      art::WriteIconPng(introCells_, {3, 22, 2, 10}, 48, png.string());
      std::vector<uint8_t> bytes;
      if (!ReadWholeFile(png.string(), bytes, formats::kMaxIconBytes))
        fail(png.string() + ": the picture could not be made");
      c.icon = bytes;
    } catch (const art::ArtError& e) {
      fail(e.what());
    }
    std::error_code ec;
    fs::remove(png, ec);
  }

  // The stored articles (articles/SEGMENT, wrapped from their sources above), assembled with the
  // unpacker and enciphered with the issue's key.
  void dataFile(formats::IssueContent& c) {
    Companions companions;
    std::string error;
    bool got = false;
    // A folder of companions wins over an issue to take them from. The last branch runs under the
    // same condition as the task in make(), so made_ is valid there; get() waits for the task and
    // may be called only once.
    if (!o_.companions.empty()) {
      got = CompanionsFromFolder(o_.companions, companions, error);
    } else if (!o_.companionsFrom.empty()) {
      got = CompanionsFromIssue(o_.companionsFrom, companions, error);
    } else {
      MadeCompanions m = made_.get();
      got = m.ok;
      companions = std::move(m.companions);
      error = std::move(m.error);
    }
    if (!got) {
      fail(error);
      return;
    }
    c.companionSizes = companions.sizes;
    c.members = companions.members;
    std::vector<datafile::Article> pieces;
    for (const std::string& name : content::SegmentNames(d_)) {
      // The source, wrapped, where there is one; else the stored text.
      articles::FolderArticle article = articles::ReadFolderArticle(o_.folder, name);
      if (article.form == articles::ArticleForm::Missing || article.sourceFaults) {
        fail(article.file + ": cannot be read (every segment needs its article)");
        continue;
      }
      pieces.push_back({name, article.file, article.bytes});
    }
    // Faults of the earlier steps count here too: nothing is assembled for an issue that will not
    // be written.
    if (!errors_.empty()) return;
    std::string plain;
    if (!datafile::AssembleDataFile(pieces, companions.unpacker, plain, error)) {
      fail(error);
      return;
    }
    c.dataFile =
        formats::EncipherDataFile(std::vector<uint8_t>(plain.begin(), plain.end()), c.scrambleKey);
  }

  struct MadeCompanions {
    bool ok = false;
    Companions companions;
    std::string error;
  };
  std::future<MadeCompanions> made_;
  const BuildOptions& o_;
  std::vector<std::string>& errors_;
  content::Description d_;
  std::vector<uint8_t> introCells_;
};

}  // namespace

bool MakeIssue(const BuildOptions& options, formats::IssueContent& content,
               std::vector<std::string>& errors) {
  return Maker(options, errors).make(content);
}

namespace {
// Written beside the output and renamed over it, so a reader never finds half a file; nothing is
// left when it fails.
bool WriteWhole(const std::string& path, const std::vector<uint8_t>& bytes) {
  // In the same folder as the output, so the rename stays within one file system.
  std::string partial = path + ".partial";
  std::error_code ec;
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Closed before the test, so that a failure to write out the last buffered bytes is seen too.
    out.close();
    if (!out) {
      fs::remove(partial, ec);
      std::fprintf(stderr, "velk-issue: %s: cannot be written\n", path.c_str());
      return false;
    }
  }
  fs::rename(partial, path, ec);
  if (ec) {
    fs::remove(partial, ec);
    std::fprintf(stderr, "velk-issue: %s: cannot be written\n", path.c_str());
    return false;
  }
  return true;
}
}  // namespace

// Gives the exit code, 0 or 1. WriteIssue is tried only on a fully made issue, and its fault joins
// the same list.
int BuildIssue(const BuildOptions& options) {
  formats::IssueContent content;
  std::vector<std::string> errors;
  std::vector<uint8_t> bytes;
  std::string error;
  if (MakeIssue(options, content, errors) && !formats::WriteIssue(content, bytes, error))
    errors.push_back(options.output + ": " + error);
  if (!errors.empty()) {
    for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
    std::fprintf(stderr,
                 "velk-issue: %zu fault%s in %s: no issue file is written until they are "
                 "mended\n",
                 errors.size(), errors.size() == 1 ? "" : "s", options.folder.c_str());
    return 1;
  }
  // The side files go out before the issue, so a failure there leaves the old issue file as it
  // was.
  if (!options.dataFileOut.empty() && !WriteWhole(options.dataFileOut, content.dataFile)) return 1;
  // The Maker does not keep the plain text, so it is recovered from the enciphered bytes with the
  // issue's own key.
  if (!options.plainDataFileOut.empty() &&
      !WriteWhole(options.plainDataFileOut,
                  formats::DecipherDataFile(content.dataFile, content.scrambleKey)))
    return 1;
  return WriteWhole(options.output, bytes) ? 0 : 1;
}

}  // namespace issue
