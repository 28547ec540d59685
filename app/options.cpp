// The command line's options, one row each: its name, its value, which front ends take it, its
// help, and what it sets.
#include <cstdlib>

#include "app/front_ends.h"

namespace {

// One bit for each kind, by its place in the enum: Window 1, Terminal 2, Headless 4, Page 8. An
// option for the headless runner and the page thus carries 4 | 8 = 12.
constexpr unsigned Bit(FrontEndKind k) {
  return 1u << static_cast<unsigned>(k);
}
// Zero shares no bit with a front end, so a mask test alone would read it as "none";
// CheckOptionsFor compares with it first.
constexpr unsigned kEvery = 0;  // a platform option: every front end takes it
constexpr unsigned kWindow = Bit(FrontEndKind::Window);
constexpr unsigned kHeadless = Bit(FrontEndKind::Headless);
constexpr unsigned kPage = Bit(FrontEndKind::Page);  // the browser's, in its test mode

// A row drives parsing, the front end check and the help alike, so a new option needs only a new
// row.
struct Option {
  const char* name;
  const char* value;  // how the help writes the value; nullptr: a flag
  unsigned frontEnds;
  const char* help;  // lines after the first are continued under it
  // Called once the option's name is known and a value is present or absent as the row demands.
  // Answers false with `error` set when the value itself is bad.
  bool (*take)(Settings& s, const std::string& value, std::string& error);
};

// One of `choices` ("a|b|c"), by its place; -1 when it is none of them.
int Choice(const std::string& value, const std::string& choices) {
  size_t start = 0;
  for (int n = 0;; ++n) {
    size_t end = choices.find('|', start);
    if (end == std::string::npos) end = choices.size();
    // For "virtual" in "real|virtual" the first pass compares "real" (0 to 4), the second starts
    // at 5 and matches, giving 1. Whole words are compared, so "virt" or an empty value gives -1.
    if (choices.compare(start, end - start, value) == 0) return n;
    if (end == choices.size()) return -1;
    start = end + 1;
  }
}

// The front ends' names, between each two `separator` ("|"), or ", " with `last` before the last.
std::string FrontEndNames(const char* separator, const char* last = nullptr) {
  std::string names;
  const auto& all = FrontEnds();
  for (size_t i = 0; i < all.size(); ++i) {
    // With ", " and " or ", three names come out as "sdl, terminal or headless"; a single name
    // gets no separator.
    if (i) names += last && i + 1 == all.size() ? last : separator;
    names += all[i].name;
  }
  return names;
}

// Accepts just the front ends built into this program, since it searches the same table that runs
// them. Setting `frontEndChosen` keeps main from picking one itself.
bool TakeFrontEnd(Settings& s, const std::string& v, std::string& error) {
  for (const auto& f : FrontEnds())
    if (v == f.name) {
      s.frontEnd = f.kind;
      s.frontEndChosen = true;
      return true;
    }
  error = "unknown front end '" + v + "' (" + FrontEndNames(", ", " or ") + ")";
  return false;
}

bool TakeClock(Settings& s, const std::string& v, std::string& error) {
  int n = Choice(v, "real|virtual");
  if (n < 0) {
    error = "unknown clock '" + v + "' (real or virtual)";
    return false;
  }
  s.clock = n == 0 ? ClockChoice::Real : ClockChoice::Virtual;
  return true;
}

bool TakeScale(Settings& s, const std::string& v, std::string& error) {
  char* end = nullptr;
  long n = std::strtol(v.c_str(), &end, 10);
  // In "4x" the parse stops at the x, so `*end` is not zero and the value is refused. A number too
  // big for a long is clamped by strtol and then fails the range test.
  if (v.empty() || *end || n < 1 || n > 16) {
    error = "--scale takes a whole number from 1 to 16";
    return false;
  }
  s.window.scale = static_cast<int>(n);
  return true;
}

bool TakeAspect(Settings& s, const std::string& v, std::string& error) {
  int n = Choice(v, "on|off");
  if (n < 0) {
    error = "--aspect takes on or off";
    return false;
  }
  s.window.aspect = n == 0;
  return true;
}

bool TakeRenderer(Settings& s, const std::string& v, std::string& error) {
  int n = Choice(v, "auto|software|gpu");
  if (n < 0) {
    error = "--renderer takes auto, software or gpu";
    return false;
  }
  // The word's place is cast straight to the enum, so the list above must keep the order of
  // frontends::Renderer.
  s.window.renderer = static_cast<frontends::Renderer>(n);
  return true;
}

// The help prints the rows in this order. A row whose value text is nullptr is a flag, except
// --frontend, whose value text ValueOf builds from the front ends' table.
const Option kOptions[] = {
    {"--issue", "FILE", kEvery,
     "run FILE, an issue file (.velk) or this issue's\ndata file, from a private folder",
     [](Settings& s, const std::string& v, std::string& error) {
       if (v.empty()) {
         error = "--issue needs an issue file: --issue=FILE.velk";
         return false;
       }
       s.issueFile = v;
       return true;
     }},
    {"--frontend", nullptr, kEvery,
     "how to show the magazine (default: a window when a\ndisplay is available, else the terminal)",
     TakeFrontEnd},
    {"--clock", "real|virtual", kEvery,
     "virtual lets no wall time pass in waits (default:\nvirtual for headless, real otherwise)",
     TakeClock},
    {"--keys", "FILE", kHeadless | kPage, "the key script to play",
     [](Settings& s, const std::string& v, std::string&) {
       s.keysFile = v;
       return true;
     }},
    {"--snap-dir", "DIR", kHeadless, "where snapshots go (default: .)",
     [](Settings& s, const std::string& v, std::string&) {
       // An empty value, as in --snap-dir=, means the current folder.
       s.snapDir = v.empty() ? "." : v;
       return true;
     }},
    {"--audio-out", "FILE.wav", kHeadless, "write the sound output as a WAV file",
     [](Settings& s, const std::string& v, std::string&) {
       s.audioOut = v;
       return true;
     }},
    {"--fullscreen", nullptr, kWindow, "start full screen (Alt+Enter toggles)",
     [](Settings& s, const std::string&, std::string&) {
       s.window.fullscreen = true;
       return true;
     }},
    {"--scale", "N", kWindow, "N times the display's size", TakeScale},
    {"--aspect", "on|off", kWindow, "text mode at 4:3 (on) or square pixels", TakeAspect},
    {"--renderer", "auto|software|gpu", kWindow,
     "draw with the processor or the graphics\ncard (default: the card where there is one)",
     TakeRenderer},
    {"--mute", nullptr, kEvery, "no sound",
     [](Settings& s, const std::string&, std::string&) {
       s.mute = true;
       return true;
     }},
    {"--help", nullptr, kEvery, "show this help and exit",
     [](Settings& s, const std::string&, std::string&) {
       s.help = true;
       return true;
     }},
    {"--version", nullptr, kEvery, "show the version and exit",
     [](Settings& s, const std::string&, std::string&) {
       s.version = true;
       return true;
     }},
};

// The value as the help writes it (--frontend's from the table of front ends).
std::string ValueOf(const Option& o) {
  if (std::string(o.name) == "--frontend") return FrontEndNames("|");
  return o.value ? o.value : "";
}
// Asks ValueOf rather than the row's `value`, which is nullptr for --frontend although that option
// needs one.
bool TakesValue(const Option& o) {
  return !ValueOf(o).empty();
}

// Matches the full name only, so a shortened option such as --full is unknown.
const Option* Find(const std::string& name) {
  for (const auto& o : kOptions)
    if (name == o.name) return &o;
  return nullptr;
}

// Who takes an option, as the help and the messages say it: "window", "headless", or empty
// for more than one front end.
std::string Owner(const Option& o) {
  // Counts only the front ends this build has. --keys is marked for the headless runner and the
  // page, yet a native build has no page, so its owner there is "headless runner". The answer is
  // also empty when none matches, as for platform options or for --scale in the page's build.
  const FrontEndEntry* only = nullptr;
  int count = 0;
  for (const auto& f : FrontEnds())
    if (o.frontEnds & Bit(f.kind)) {
      only = &f;
      ++count;
    }
  return count == 1 ? only->role : "";
}

}  // namespace

// Options are applied in order as they are read, so a repeated one overrides the earlier value,
// and a failure leaves those before it already set in `s`.
bool ParseCommandLine(const std::vector<std::string>& args, Settings& s, std::string& error) {
  size_t i = 0;
  for (; i < args.size(); ++i) {
    const std::string& a = args[i];
    // A word with a single dash is no platform option: it ends the options and goes to the
    // magazine with all that follows.
    if (a.rfind("--", 0) != 0) break;
    if (a == "--") {
      // Steps over the "--" so that it is not passed on as a parameter.
      ++i;
      break;
    }
    size_t eq = a.find('=');
    // Splits at the first "=", so --keys=a=b gives the value "a=b". Without one, `eq` is npos and
    // the name is the whole word.
    std::string name = a.substr(0, eq);
    std::string value = eq == std::string::npos ? "" : a.substr(eq + 1);
    const Option* o = Find(name);
    if (!o) {
      error = "unknown option '" + a + "'; see --help";
      return false;
    }
    // Compares the presence of "=", not of text after it: --keys= counts as having a value and
    // leaves an empty one to `take`, while --mute= is refused.
    if (TakesValue(*o) != (eq != std::string::npos)) {
      error = TakesValue(*o) ? name + " needs a value: " + name + "=" + ValueOf(*o)
                             : name + " takes no value";
      return false;
    }
    if (!o->take(s, value, error)) return false;
    s.given.push_back(name);
  }
  s.magazine.assign(args.begin() + static_cast<long>(i), args.end());
  return true;
}

// Needs the final front end in `s.frontEnd`, so it runs after main has picked one where none was
// asked for.
bool CheckOptionsFor(const Settings& s, std::string& error) {
  for (const auto& name : s.given) {
    const Option* o = Find(name);
    // With --scale and the headless runner the masks are 1 and 4, which share no bit, so the
    // option is refused as "for the window".
    if (!o || o->frontEnds == kEvery || (o->frontEnds & Bit(s.frontEnd))) continue;
    std::string owner = Owner(*o);
    error = "option '" + name + "' is " +
            (owner.empty() ? "not for the " + std::string(FrontEndOf(s.frontEnd).role)
                           : "for the " + owner) +
            "; see --help";
    return false;
  }
  return true;
}

std::string HelpText(const std::string& issueName) {
  const std::string issue = issueName.empty() ? "the installed issue" : issueName;
  std::string out =
      "Usage: velk [OPTIONS] [PARAMETER]\n"
      "Velk, the disk magazine of the text-mode art scene. In a folder that holds\n"
      "VELK-TWO.DAT it runs there; elsewhere it runs the installed issue (" +
      issue +
      ")\n"
      "from a private folder that is removed when it ends.\n"
      "\n"
      "Options:\n";
  constexpr size_t kColumn = 36;
  for (const auto& o : kOptions) {
    std::string left = "  " + std::string(o.name) + (TakesValue(o) ? "=" + ValueOf(o) : "");
    // Pads the left part to column 36, or by one space when it is longer, so the help text never
    // touches the option.
    left.resize(std::max(left.size() + 1, kColumn), ' ');
    std::string owner = Owner(o);
    // Only the first word of the role goes before the help: "headless runner" becomes "headless:
    // ".
    std::string help = (owner.empty() ? "" : owner.substr(0, owner.find(' ')) + ": ") + o.help;
    size_t start = 0;
    for (;;) {
      size_t end = help.find('\n', start);
      // `start` is 0 only on the first line, which gets the option; later lines get blanks. On the
      // last line `end` is npos, and the huge length left after the subtraction makes substr take
      // the rest.
      out += (start ? std::string(kColumn, ' ') : left) + help.substr(start, end - start) + "\n";
      if (end == std::string::npos) break;
      start = end + 1;
    }
  }
  out +=
      "\n"
      "Key script words: enter esc space tab backspace up down left right pgup pgdn home end\n"
      "ins del f1..f12 alt-a..alt-z, any printable character, wait:MS, snap:NAME, and\n"
      "at:MS:KEY (KEY typed ahead when the clock reaches MS); # starts a comment.\n"
      "\n"
      "Keys in the magazine: arrows and Enter choose, Esc goes back, F1 help, 0-6 fonts,\n"
      "Alt+S screen saver.\n"
      "\n"
      "Examples:\n"
      "  velk                             " +
      issue +
      ", in a window or this terminal\n"
      "  velk --issue=velk-two.velk       " +
      issue +
      " from its issue file\n"
      "  velk --issue=MY-ISSUE.velk       an issue an organiser made with velk-issue build\n"
      "  velk --frontend=headless --keys=walk.keys --snap-dir=snaps\n"
      "                                   " +
      issue + " headless, keys from a script\n";
  return out;
}
