/*
 * Holds the articles of a content folder against their sources and against its fact sheet, and
 * reports what differs as faults. CheckSources rebuilds each source and compares the bytes with
 * the stored text; CheckFacts parses facts.txt, has FolderPieces turn the articles into plain text
 * and hands both to the checks of issue_facts. Their results are strings, or line numbers within a
 * piece, and are mapped here to a file and a line. No state is kept between calls: faults are
 * appended to the caller's list.
 */
#include "tools/articles/content_check.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "tools/articles/article_source.h"
#include "tools/articles/folder_article.h"
#include "tools/content/content_files.h"

namespace articles {

namespace {

using content::ReadFile;

namespace fs = std::filesystem;

// "FILE:LINE: what" (or "FILE: what") of the source tools, as a fault of that file.
content::Fault AsFault(const std::string& file, const std::string& error) {
  content::Fault f{file, 0, error, false};
  if (error.rfind(file + ":", 0) != 0) return f;
  size_t at = file.size() + 1, digits = at;
  while (digits < error.size() && std::isdigit(static_cast<unsigned char>(error[digits]))) ++digits;
  // For file "F" and "F:12: bad", at is 2 and digits 4, so the line is 12 and the text "bad".
  // Asking for at least one digit keeps std::stoi from an empty string, on which it throws.
  if (digits > at && error.compare(digits, 2, ": ") == 0) {
    f.line = std::stoi(error.substr(at, digits - at));
    f.what = error.substr(digits + 2);
  } else if (error.compare(at, 1, " ") == 0) {
    f.what = error.substr(at + 1);
  }
  return f;
}

// The shown text of a screen (NAME.ans or NAME.bin), without colour or SAUCE; `file` is set to
// the screen's file, left empty when there is none.
std::string ScreenText(const std::string& base, std::string& file) {
  std::string bytes, text;
  file.clear();
  // The .bin form wins where both exist. Its cells are two bytes, character then colour, and the
  // step of 2 keeps the characters.
  if (ReadFile(base + ".bin", bytes)) {
    file = base + ".bin";
    for (size_t i = 0; i < bytes.size(); i += 2) text += bytes[i];
    return text;
  }
  if (!ReadFile(base + ".ans", bytes)) return text;
  file = base + ".ans";
  bytes = bytes.substr(0, bytes.find('\x1a'));
  for (size_t i = 0; i < bytes.size(); ++i) {
    // Runs to the letter that ends the sequence; the loop's own ++i steps over it. The space left
    // in its place keeps apart words that only a cursor move separated.
    if (bytes[i] == '\x1b') {
      while (i < bytes.size() && !std::isalpha(static_cast<unsigned char>(bytes[i]))) ++i;
      text += ' ';
      continue;
    }
    text += bytes[i];
  }
  return text;
}

}  // namespace

void CheckSources(const std::string& folder, const content::Description& description,
                  content::Faults& faults) {
  const std::string dir = folder + "/articles-src";
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return;
  std::vector<std::string> names = content::SegmentNames(description);
  std::set<std::string> opened(names.begin(), names.end());
  for (const auto& name : names) {
    const std::string source = dir + "/" + name + ".txt", stored = folder + "/articles/" + name;
    std::string text, current;
    if (!ReadFile(source, text)) continue;  // kept as stored, written without a source
    Built built = BuildArticle(text, source);
    for (const auto& e : built.errors) faults.push_back(AsFault(source, e));
    // A source alone is the article; a stored text beside it must be what the source makes.
    if (built.errors.empty() && ReadFile(stored, current) && current != StoredBytes(built.lines))
      faults.push_back({stored, 0,
                        "is not what " + source + " makes: run velk-articles build " + dir + " " +
                            folder + "/articles, or remove it and keep the source alone",
                        false});
  }
  // stem() drops the last extension alone, so "A.INT.txt" is looked up as "A.INT", the name an
  // entry opens.
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    std::string file = entry.path().filename().string();
    if (entry.path().extension() == ".txt" && !opened.count(entry.path().stem().string()))
      faults.push_back({entry.path().string(), 0,
                        "no entry of issue.txt opens " + entry.path().stem().string() +
                            ": name it in an entry or move the source out of articles-src/",
                        false});
  }
}

std::vector<Piece> FolderPieces(const std::string& folder,
                                const content::Description& description) {
  std::vector<Piece> pieces;
  for (const content::SectionShape& shape : content::SectionShapes()) {
    const content::Section* section = content::FindSection(description, shape.name);
    if (!shape.articles || !section) continue;
    for (const content::Entry& e : section->entries) {
      Piece piece{e.opens.value, e.author.value, "", {}};
      std::string bytes = ReadFolderArticle(folder, e.opens.value).bytes;
      for (size_t start = 0; start < bytes.size();) {
        size_t end = bytes.find("\r\n", start);
        // A last line without CR LF runs to the end of the bytes; start then passes the size and
        // the loop ends.
        if (end == std::string::npos) end = bytes.size();
        // Recorded for blank lines too, so counting the starts up to an offset gives the stored
        // line's number. The space added after each line lets a sentence wrapped over two lines
        // read as one.
        piece.lineStarts.push_back(piece.text.size());
        piece.text += ShownText(bytes.substr(start, end - start)) + " ";
        start = end + 2;
      }
      pieces.push_back(std::move(piece));
    }
  }
  return pieces;
}

void CheckFacts(const std::string& folder, const content::Description& description,
                content::Faults& faults) {
  const std::string sheet = folder + "/facts.txt";
  std::string text;
  if (!ReadFile(sheet, text)) return;
  Facts facts = ParseFacts(text, sheet);
  for (const auto& e : facts.errors) faults.push_back(AsFault(sheet, e));
  if (!facts.errors.empty()) return;  // checks against a broken sheet would only mislead
  const std::string mend = ": mend the article, or facts.txt if the article is right";
  for (const auto& c : FindContradictions(facts, FolderPieces(folder, description))) {
    FolderArticle article = ReadFolderArticle(folder, c.segment);
    if (article.form == ArticleForm::Source)  // the line is the wrapped text's
      faults.push_back({article.file, 0,
                        "wrapped line " + std::to_string(c.line) + ": " + c.what + mend, false});
    else
      faults.push_back({article.file, c.line, c.what + mend, false});
  }
  std::string members;
  // The messages carry a label ("members picture: "), which is cut off because the fault names the
  // file itself.
  if (ReadFile(folder + "/pictures/members.txt", members))
    for (const auto& e : CheckMembersPicture(facts, members))
      faults.push_back({folder + "/pictures/members.txt", 0,
                        e.substr(e.find(": ") + 2) + ": mend the picture or facts.txt", false});
  // greetings must be declared before shown, whose initialiser fills it.
  std::string greetings, shown = ScreenText(folder + "/screens/greetings", greetings);
  if (greetings.empty()) return;  // the screens' check says it is missing
  for (const auto& e : CheckGreetings(facts, shown))
    faults.push_back(
        {greetings, 0, e.substr(e.find(": ") + 2) + ": add the handle to the screen", false});
}

}  // namespace articles
