#pragma once
// The front ends the program can show the magazine with, and the options of its command line:
// each written once, in tables that the parser, the checks and --help all read.
#include <string>
#include <vector>

#include "frontends/sdl/sdl_options.h"

enum class FrontEndKind { Window, Terminal, Headless, Page };
enum class ClockChoice { Default, Real, Virtual };

// The command line, parsed.
struct Settings {
  FrontEndKind frontEnd = FrontEndKind::Window;
  bool frontEndChosen = false;  // false: the program picks one for where it runs
  ClockChoice clock = ClockChoice::Default;
  std::string keysFile;
  std::string snapDir = ".";
  std::string audioOut;
  std::string issueFile;  // --issue: another issue's data file, run from a private folder
  frontends::SdlOptions window;
  bool mute = false;
  bool help = false;
  bool version = false;
  std::vector<std::string> magazine;  // the magazine's own parameters
  std::vector<std::string> given;     // the options given, by name, for the front end's check
};

struct FrontEndEntry {
  FrontEndKind kind;
  const char* name;  // as --frontend takes it
  const char* role;  // as the help and the messages call it
  // Builds the machine and the front end, runs the program, prints the final text screen, and
  // answers the exit code.
  int (*run)(const Settings& settings);
};

const std::vector<FrontEndEntry>& FrontEnds();
const FrontEndEntry& FrontEndOf(FrontEndKind kind);

// Takes the platform options off the command line (up to the first word that is not one, or
// "--"); false with the message in `error` on a bad one.
bool ParseCommandLine(const std::vector<std::string>& args, Settings& settings, std::string& error);
// After the front end is chosen: false, with the message, when an option given is not its.
bool CheckOptionsFor(const Settings& settings, std::string& error);
// The help, its examples naming the installed issue (`issueName`, when known).
std::string HelpText(const std::string& issueName = "");
// The title a window or a terminal shows for the current issue.
std::string IssueTitle();

// The clock a run uses: as asked, or the front end's own default.
inline bool VirtualClock(const Settings& s, bool byDefault) {
  return s.clock == ClockChoice::Default ? byDefault : s.clock == ClockChoice::Virtual;
}

int RunHeadless(const Settings& settings);
int RunSdl(const Settings& settings);
int RunTerminal(const Settings& settings);
int RunWeb(const Settings& settings);  // the browser's page (velk-web)
// Standard output is a terminal (the final screen then comes in colour).
bool StdoutIsTerminal();
