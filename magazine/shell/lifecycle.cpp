#include "magazine/shell/lifecycle.h"

#include "magazine/articles/article_action.h"
#include "magazine/articles/article_store.h"
#include "magazine/articles/article_viewer.h"
#include "magazine/issue/song.h"
#include "magazine/media/gif.h"
#include "magazine/media/music.h"
#include "magazine/media/picture.h"
#include "magazine/navigation/font_keys.h"
#include "magazine/navigation/main_menu.h"
#include "magazine/screen/ansi.h"
#include "magazine/screen/console.h"
#include "magazine/screen/key_input.h"
#include "magazine/screen/palette.h"
#include "magazine/screen/screen_slots.h"
#include "magazine/screen/screens.h"
#include "magazine/shell/cleanup.h"
#include "magazine/shell/error_report.h"
#include "magazine/shell/program_parameters.h"
#include "magazine/shell/scrambler.h"
#include "magazine/shell/startup_checks.h"
#include "runtime/binding.h"
#include "runtime/close_request.h"
#include "runtime/companion.h"
#include "runtime/dos_file_calls.h"
#include "runtime/run_error.h"

namespace {

// How far the main sequence has come: a close request from the front end ends the run the way the
// reader's Esc would from there on.
enum class Phase { ModuleStart, StartUp, Introduction, Menus, Closing, Shutdown };
Phase CurrentPhase = Phase::ModuleStart;
bool MusicStarted = false;

void EndAsEsc() {
  // The window was closed or the program was told to stop: leave the way the reader's Esc from the
  // main menu leads out, without the waits a reader would answer.
  if (CurrentPhase >= Phase::StartUp && CurrentPhase < Phase::Shutdown) {
    // Stopped while the start-up screen still works: what it unpacked so far goes too, and the
    // screen as it stands is the one left behind.
    if (CurrentPhase == Phase::StartUp) SaveScreen(kStartupSlot);
    if (MusicStarted) FadeOutMusic();
    CleanupTemporaryFiles();
    ShowCursor();
    if (MusicStarted) DonePlayer();
    MusicStarted = false;
    SetForeground(7);
    SetBackground(0);
  } else if (CurrentPhase == Phase::Shutdown && MusicStarted) {
    DonePlayer();
  }
}
}  // namespace

void ResetProgramState() {
  ExitCode = 0;
  ErrorAddr = {};
  ExitProc = nullptr;
  SavedExitHook = nullptr;
  CurrentPhase = Phase::ModuleStart;
  MusicStarted = false;
  CurrentFont = 0;
  ResetConsoleState();
  ResetPaletteState();
  ResetAnsiState();
  ResetMenuState();
  ResetCompanionState();
  ResetScramblerState();
  ResetArticleStore();
  ResetArticleViewer();
  ResetCurrentArticle();
  ResetPictureState();
  ResetMusicState();
}

namespace {
void StartModules() {
  StartConsole();          // 2: the console
                           // 3: the crunched-screen module has no start-up work
  DetectDisplayAdapter();  // 4: the text-window kit's adapter detection
  CheckMouse();            // 5: and its mouse check
  StartTextWindowKit();    // 6: ten empty screen slots
  InstallErrorReporter();  // 7: the run-time error reporter's exit hook
                           // 8, 9: upper-casing and file existence need no start-up
}

void RunMainSequence() {
  CurrentPhase = Phase::StartUp;
  HideCursor();
  RunStartupChecks();
  SaveScreen(kStartupSlot);

  CurrentPhase = Phase::Introduction;
  ClearScreen();
  ShowPicture("intro.gif");
  ShowIntroScreen();
  SavePalette();
  GetKey();
  FadeOut(2);
  SetBiosVideoMode(3);
  RunCompanion("/c font5.exe");
  InitPlayer(0);
  UseModule(SongModule(), SongModuleSize());
  StartMusic();
  MusicStarted = true;
  HideCursor();
  ShowStatusScreen();
  FadeIn(1);
  MenuRow = 13;
  HideCursor();

  CurrentPhase = Phase::Menus;
  RunMainMenu();

  CurrentPhase = Phase::Closing;
  FadeOutMusic();
  ClearScreen();
  ShowClosingScreen();

  CurrentPhase = Phase::Shutdown;
  CleanupTemporaryFiles();
  ShowCursor();
  DonePlayer();
  MusicStarted = false;
  SetForeground(7);
  SetBackground(0);
  Halt(0);
}

}  // namespace

int RunProgram(pc::Machine& machine, const std::vector<std::string>& parameters) {
  runtime::BindMachine(&machine);
  ResetProgramState();
  SetProgramParameters(parameters);
  try {
    StartModules();
    RunMainSequence();
  } catch (const ProgramHalt& halt) {
    ExitCode = halt.code;
    // A picture that cannot be opened is one of the files the start-up unpacked, gone or
    // spoilt under the running magazine: nothing the reader could mend in place, so the
    // unpacked files go as Esc takes them, and the error line stands under the start-up screen.
    if (PictureError == kPictureNotOpened && (ErrorAddr.segment || ErrorAddr.offset)) {
      try {
        if (MusicStarted) DonePlayer();
        MusicStarted = false;
        CleanupTemporaryFiles();
        ShowCursor();
      } catch (const ProgramHalt&) {
      }
    }
  } catch (const runtime::CloseRequest&) {
    try {
      EndAsEsc();
      ExitCode = 0;
    } catch (const ProgramHalt& halt) {
      ExitCode = halt.code;
    }
  }
  // A run-time error or an early stop with the music on: nothing else would silence it.
  if (MusicStarted) DonePlayer();
  MusicStarted = false;
  RunExitProcedures();
  runtime::CloseAllFiles();
  return ExitCode;
}
