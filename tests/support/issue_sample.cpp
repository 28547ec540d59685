/*
 * Builds an IssueContent in memory from fixed values, so each call returns a fresh object with
 * equal contents. The nine stored screens are filled with the byte values 1 to 9, one each, so two
 * screens exchanged by a writer or reader would compare unequal. The menus differ in length, which
 * gives a test sections with one entry as well as several.
 */
#include "tests/support/issue_sample.h"

using namespace formats;

namespace {
std::vector<uint8_t> Filled(std::size_t size, uint8_t value) {
  return std::vector<uint8_t>(size, value);
}
}  // namespace

IssueContent SampleIssue() {
  IssueContent c;
  c.meta = {"Sample", "3", "2027-01-01", "Someone", "A small issue", "SAMPLE.DAT"};
  c.icon = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 0};
  c.introScreen = Filled(kIntroScreenBytes, 1);
  c.closingScreen = Filled(kClosingScreenBytes, 2);
  c.statusScreen = Filled(kStatusScreenBytes, 3);
  c.helpScreen = Filled(kHelpScreenBytes, 4);
  c.notesScreen = Filled(kRawScreenBytes, 5);
  c.contactScreen = Filled(kRawScreenBytes, 6);
  c.greetingsScreen = Filled(kRawScreenBytes, 7);
  c.articleHeaderScreen = Filled(kRawScreenBytes, 8);
  c.requestScreen = Filled(kRawScreenBytes, 9);
  // The fill is sized from the same 30 as the first field, so the two must change together.
  c.tallScreens.push_back({30, 5, Filled(30 * kTallRowBytes, 0x41)});
  for (int s = 0; s < 5; ++s) {
    MenuSection section{"-> Section " + std::to_string(s), "Section title ", {}};
    MenuEntry screen{"-> Notes", "The notes ", EntryAction::Screen, EntryScreen::Contact, 0, {}};
    MenuEntry members{"-> Members", "Who we are ", EntryAction::Members, {}, 0, {}};
    MenuEntry article{
        "-> Story", "A story ", EntryAction::Article,
        {},         0,          {"STORY" + std::to_string(s) + ".ART", "The story", "Me", "N/A"}};
    MenuEntry tall{"-> Tall", "A tall one ", EntryAction::Tall, {}, 0, {}};
    section.entries = {screen, members, article, tall};
    // Cuts from the end: 1 + s % 4 leaves 1, 2, 3, 4 and 1 entries, so the article stays in
    // sections 2 and 3 and the tall entry in section 3 alone.
    section.entries.resize(1 + s % 4);
    c.menus.push_back(section);
  }
  c.song = Filled(100, 0x11);
  c.scrambleKey = "Ab3!Ab3!";
  c.buildSwitch = "/BUILD";
  c.companionSizes = {1, 2, 3, 4, 5, 6, 7};
  for (int i = 0; i < 9; ++i)
    c.members.push_back({"font" + std::to_string(i) + ".exe", static_cast<uint32_t>(i * 10),
                         static_cast<uint32_t>(i * 77)});
  c.dataFile = Filled(500, 0xAA);
  return c;
}
