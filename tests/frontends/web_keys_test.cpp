#include "frontends/web/web_keys.h"

#include <gtest/gtest.h>

#include "pc/hardware/scan_codes.h"

namespace {
using frontends::BiosKeyForPageKey;
using frontends::PageKey;

TEST(WebKeys, ThePageKeysGiveTheBiosWordsOfTheirPlaces) {
  struct Case {
    PageKey key;
    uint16_t word;  // 0: none, the browser keeps it
  };
  const Case cases[] = {
      {{"Enter", "Enter"}, pc::key::kEnter},
      {{"NumpadEnter", "Enter"}, pc::key::kEnter},
      {{"Escape", "Escape"}, pc::key::kEsc},
      {{"ArrowUp", "ArrowUp"}, pc::key::kUp},
      {{"PageDown", "PageDown"}, pc::key::kPgDn},
      {{"Home", "Home"}, pc::key::kHome},
      {{"F1", "F1"}, pc::FunctionKey(1)},
      {{"F10", "F10"}, pc::FunctionKey(10)},
      {{"F11", "F11"}, 0},  // the browser's full screen
      {{"KeyS", "s", true}, pc::AltKey('s')},
      {{"KeyS", "ß", true}, pc::AltKey('s')},  // Alt+S where the layout types something else
      {{"KeyC", "c", false, true}, pc::CtrlKey('c')},
      {{"Digit1", "1"}, pc::CharKey('1')},
      {{"KeyZ", "y"}, pc::CharKey('y')},  // a German layout: the character as typed
      {{"Space", " "}, pc::key::kSpace},
      {{"AltLeft", "Alt", true}, 0},
      {{"KeyR", "r", false, false, true}, 0},  // Meta+R reloads, as the browser does
      {{"Quote", "ä"}, 0},                     // no key of the PC's keyboard types it
      {{"Tab", "Tab"}, 0},  // the page's focus moves on, to its buttons; the magazine has no use
  };
  for (const auto& c : cases) {
    auto word = BiosKeyForPageKey(c.key);
    EXPECT_EQ(word.value_or(0), c.word) << c.key.code << " " << c.key.key;
  }
}
TEST(WebKeys, TheTouchBarGivesTheMagazinesKeysInTheOrderOfItsButtons) {
  const uint16_t want[] = {
      pc::key::kUp,     pc::key::kDown,   pc::key::kEnter,  pc::key::kEsc,      pc::key::kPgUp,
      pc::key::kPgDn,   pc::key::kHome,   pc::key::kEnd,    pc::FunctionKey(1), pc::AltKey('s'),
      pc::CharKey('0'), pc::CharKey('1'), pc::CharKey('2'), pc::CharKey('3'),   pc::CharKey('4'),
      pc::CharKey('5'), pc::CharKey('6'),
  };
  int index = 0;
  for (uint16_t word : want) {
    auto key = frontends::TouchBarKey(index);
    ASSERT_TRUE(key) << index;
    EXPECT_EQ(BiosKeyForPageKey(*key).value_or(0), word) << index;
    ++index;
  }
  EXPECT_FALSE(frontends::TouchBarKey(index));
  EXPECT_FALSE(frontends::TouchBarKey(-1));
}
}  // namespace
