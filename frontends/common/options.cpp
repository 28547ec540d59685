/*
 * Splits the command line in two: leading arguments that begin with "--" fill Options, and
 * everything from the first other argument on goes unchanged to `magazine`. ParseOptions gives up
 * at the first bad option and leaves a message. The help is a fixed text, so a new option has to
 * be added there as well as to the parser.
 */
#include "frontends/common/options.h"

namespace frontends {

namespace {
bool takeValue(const std::string& arg, const std::string& name, std::string& value) {
  // The '=' is part of the match, so "--keys" alone is not taken here, while "--keys=" is taken
  // with an empty value.
  if (arg.rfind(name + "=", 0) != 0) return false;
  value = arg.substr(name.size() + 1);
  return true;
}
}  // namespace

std::optional<Options> ParseOptions(const std::vector<std::string>& args,
                                    const std::vector<std::string>& frontEndOptions,
                                    std::string& error) {
  Options o;
  size_t i = 0;
  for (; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Parsing ends at the first argument without two dashes: in "--mute intro --help" the magazine
    // gets both "intro" and "--help".
    if (a.rfind("--", 0) != 0) break;
    // A bare "--" is dropped and ends the options, which lets a magazine parameter itself begin
    // with two dashes.
    if (a == "--") {
      ++i;
      break;
    }
    std::string v;
    if (a == "--help") {
      // Parsing goes on after --help and --version, so a bad option behind them is still an error.
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (takeValue(a, "--frontend", v)) {
      if (v != "sdl" && v != "terminal" && v != "headless") {
        error = "unknown front end '" + v + "' (sdl, terminal or headless)";
        return std::nullopt;
      }
      o.frontEnd = v;
    } else if (takeValue(a, "--clock", v)) {
      if (v != "real" && v != "virtual") {
        error = "unknown clock '" + v + "' (real or virtual)";
        return std::nullopt;
      }
      o.clock = v;
    } else if (takeValue(a, "--keys", v)) {
      o.keysFile = v;
    } else if (takeValue(a, "--snap-dir", v)) {
      // An empty value falls back to the current directory, the same as the default.
      o.snapDir = v.empty() ? "." : v;
    } else if (takeValue(a, "--audio-out", v)) {
      o.audioOut = v;
    } else if (takeValue(a, "--issue", v)) {
      // An empty name would look the same as no --issue at all, so it is refused.
      if (v.empty()) {
        error = "--issue needs a data file";
        return std::nullopt;
      }
      o.issueFile = v;
    } else {
      // Without '=' find gives npos and substr keeps the whole argument; "--scale=2" is looked up
      // as "--scale".
      std::string name = a.substr(0, a.find('='));
      bool known = false;
      for (const auto& f : frontEndOptions) known = known || f == name;
      if (!known) {
        error = "unknown option '" + a + "'; see --help";
        return std::nullopt;
      }
      // The argument is kept whole, and its value is not checked here.
      o.extra.push_back(a);
    }
  }
  // When every argument was an option, `i` equals the size and the list is empty.
  o.magazine.assign(args.begin() + static_cast<long>(i), args.end());
  return o;
}

// The defaults named here for front end and clock are not filled in by ParseOptions, which leaves
// both strings empty for its caller to decide.
std::string HelpText() {
  return "Usage: velk [OPTIONS] [PARAMETER]\n"
         "Velk, the disk magazine of the text-mode art scene. In a folder that holds\n"
         "VELK-TWO.DAT it runs there; elsewhere it runs the installed issue from a private\n"
         "folder that is removed when it ends.\n"
         "\n"
         "Options:\n"
         "  --issue=FILE                      run FILE, another issue's data file, from a\n"
         "                                    private folder\n"
         "  --frontend=sdl|terminal|headless  how to show the magazine (default: a window when a\n"
         "                                    display is available, else the terminal)\n"
         "  --clock=real|virtual              virtual lets no wall time pass in waits (default:\n"
         "                                    virtual for headless, real otherwise)\n"
         "  --keys=FILE                       headless: the key script to play\n"
         "  --snap-dir=DIR                    headless: where snapshots go (default: .)\n"
         "  --audio-out=FILE.wav              headless: write the sound output as a WAV file\n"
         "  --fullscreen                      window: start full screen (Alt+Enter toggles)\n"
         "  --scale=N                         window: N times the display's size\n"
         "  --aspect=on|off                   window: text mode at 4:3 (on) or square pixels\n"
         "  --mute                            no sound\n"
         "  --help                            show this help and exit\n"
         "  --version                         show the version and exit\n"
         "\n"
         "Key script words: enter esc space tab up down left right pgup pgdn home end f1..f10\n"
         "alt-a..alt-z, any printable character, wait:MS, snap:NAME; # starts a comment.\n"
         "\n"
         "Keys in the magazine: arrows and Enter choose, Esc goes back, F1 help, 0-6 fonts,\n"
         "Alt+S screen saver.\n";
}

}  // namespace frontends
