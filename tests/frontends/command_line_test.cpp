// The command line as a user meets it: bad options are refused with a message that says what to
// do, each option goes only to the front ends that take it, and --help names every option.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {
struct Result {
  int code;
  std::string output;
};

Result RunVelk(const std::string& args) {
  // No display and no terminal, so nothing opens a window by accident.
  std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(VELK_BINARY) + " " +
                        args + " 2>&1 </dev/null";
  Result r{-1, {}};
  FILE* p = popen(command.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
  int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}
}  // namespace

TEST(CommandLine, BadOptionsAreRefusedWithWhatToDo) {
  struct Case {
    const char* args;
    const char* message;
  } cases[] = {
      {"--frontend=x", "unknown front end 'x' (sdl, terminal or headless)"},
      {"--clock=fast", "unknown clock 'fast'"},
      {"--colour", "unknown option '--colour'; see --help"},
      {"--scale", "--scale needs a value: --scale=N"},
      {"--scale=0", "--scale takes a whole number from 1 to 16"},
      {"--scale=2x", "--scale takes a whole number from 1 to 16"},
      {"--aspect=maybe", "--aspect takes on or off"},
      {"--renderer=vulkan", "--renderer takes auto, software or gpu"},
      {"--mute=yes", "--mute takes no value"},
      {"--frontend=terminal --scale=2", "option '--scale' is for the window; see --help"},
      {"--frontend=headless --renderer=gpu", "option '--renderer' is for the window"},
      {"--frontend=sdl --keys=walk.keys", "option '--keys' is for the headless runner"},
      {"", "no display and no terminal"},
  };
  for (const auto& c : cases) {
    Result r = RunVelk(c.args);
    EXPECT_EQ(r.code, 2) << c.args;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args << ": " << r.output;
  }
}

TEST(CommandLine, HelpNamesEveryOptionAndItsFrontEnd) {
  Result r = RunVelk("--help");
  EXPECT_EQ(r.code, 0);
  for (const char* line : {"--frontend=sdl|terminal|headless", "--clock=real|virtual",
                           "--keys=FILE", "--snap-dir=DIR", "--audio-out=FILE.wav", "--fullscreen",
                           "--scale=N", "--aspect=on|off", "--renderer=auto|software|gpu", "--mute",
                           "--help", "--version", "window: N times", "headless: the key script"})
    EXPECT_NE(r.output.find(line), std::string::npos) << line;
  // Options after "--" or after the parameter are the magazine's, not the platform's.
  EXPECT_EQ(RunVelk("--version -- --scale").code, 0);
}
