// The description written as the C++ the program holds: the menus' texts, the article entries,
// the tall screens' rows and the data file's settings.
#include <sstream>

#include "tools/content/issue_description.h"
#include "tools/content/text_rules.h"

namespace content {

namespace {

// A text as a C++ string literal.
std::string Literal(const std::string& s) {
  // Only the quote and the backslash need escaping: a text comes from a single line of the
  // description, and the checks refuse characters outside plain ASCII. The text a"b is written as
  // "a\"b".
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// The texts come flat, as tag, title, tag, title, so two pointers make one row and the array's
// size is half the count. Callers push them in pairs.
void MenuArray(std::ostringstream& o, const char* name, const std::vector<const Text*>& texts) {
  o << "const MenuText " << name << "[" << texts.size() / 2 << "] = {\n";
  for (size_t i = 0; i + 1 < texts.size(); i += 2)
    o << "    {" << Literal(texts[i]->value) << ", " << Literal(texts[i + 1]->value) << "},\n";
  o << "};\n";
}

}  // namespace

// Needs a description that passed CheckDescription without errors: the results of FindSection are
// dereferenced untested, and the entry counts become the array sizes.
std::string CatalogueSource(const Description& d) {
  std::ostringstream o;
  o << "// Generated from " << d.file << " by velk-catalogue. Edit the description, not this.\n"
    << "#include <cstdint>\n\n#include \"magazine/issue/catalogue.h\"\n"
    << "#include \"magazine/issue/issue_settings.h\"\n#include \"magazine/issue/screens.h\"\n\n";
  // Both name tables run parallel to SectionShapes: index i is the same section in all three, so a
  // change of order or number there must be made here too.
  static const char* const MenuNames[] = {"IntroductionMenuTexts", "InterviewMenuTexts",
                                          "PackReviewMenuTexts", "ArticlesMenuTexts",
                                          "TopArtMenuTexts"};
  // A null name marks a section whose entries open screens, which gets menu texts but no article
  // array.
  static const char* const ArticleNames[] = {nullptr, "InterviewArticles", "PackReviewArticles",
                                             "ArticlesArticles", nullptr};
  // Collects each section's own tag and title during the loop; the main menu can be written only
  // after the last one.
  std::vector<const Text*> main;
  const auto& shapes = SectionShapes();
  for (size_t i = 0; i < shapes.size(); ++i) {
    const Section& s = *FindSection(d, shapes[i].name);
    main.push_back(&s.tag);
    main.push_back(&s.title);
    std::vector<const Text*> texts;
    for (const Entry& e : s.entries) {
      texts.push_back(&e.tag);
      texts.push_back(&e.title);
    }
    MenuArray(o, MenuNames[i], texts);
    if (!ArticleNames[i]) continue;
    o << "const ArticleEntry " << ArticleNames[i] << "[" << s.entries.size() << "] = {\n";
    for (const Entry& e : s.entries)
      o << "    {" << Literal(e.opens.value) << ", " << Literal(e.heading.value) << ", "
        << Literal(e.author.value) << ", " << Literal(e.location.value) << "},\n";
    o << "};\n";
  }
  MenuArray(o, "MainMenuTexts", main);

  // An entry without rows, such as request, is left out, so both arrays below hold the tall
  // screens alone, in entry order and with matching indexes.
  const Section& top = *FindSection(d, "top-art");
  std::vector<const Entry*> tall;
  for (const Entry& e : top.entries)
    if (e.rows) tall.push_back(&e);
  o << "\nconst int kTallScreenRows[" << tall.size() << "] = {";
  for (const Entry* e : tall) o << e->rows << (e == tall.back() ? "" : ", ");
  o << "};\nconst int16_t kTallScreenLastPositions[" << tall.size() << "] = {";
  // The last position is the top row of the final view: the reachable rows less one screen. With
  // 25 rows on screen, 60 rows give 35, and "shown 40" lowers that to 15.
  for (const Entry* e : tall)
    o << (e->shown ? e->shown : e->rows) - ScreenRows << (e == tall.back() ? "" : ", ");
  o << "};\n\n";

  o << "std::string_view ScrambleKey() {\n  return " << Literal(d.scrambleKey.value) << ";\n}\n"
    << "std::string_view BuildSwitch() {\n  return " << Literal(d.buildSwitch.value) << ";\n}\n";
  return o.str();
}

}  // namespace content
