#include "runtime/companion.h"

#include "runtime/dos_file_calls.h"
#include "runtime/dos_process.h"

bool OutputRedirected = false;

namespace {
constexpr uint32_t kMinimumFreeHeap = 4096;

// The run-time library keeps the vectors it took over at start (00h, 02h, 1Bh, 21h, 23h, 24h,
// 34h-3Fh, 75h) and hands DOS's own to a child. On this PC no child sees interrupt vectors, so
// there is nothing to move; the exchange keeps its place in the run.
void SwapSavedVectors() {}

uint16_t ParagraphsFromPsp(uint32_t address) {
  return static_cast<uint16_t>((address + 15) / 16 - runtime::ProgramSegment());
}

// Gives the program its block back however the child's run ends; a front end may end the whole
// run while the child has the machine.
class ShrunkBlock {
 public:
  ~ShrunkBlock() {
    if (!regrown_) (void)regrow();
  }
  uint16_t regrow() {
    regrown_ = true;
    SwapSavedVectors();
    return runtime::ResizeBlock(runtime::ProgramSegment(), ParagraphsFromPsp(runtime::HeapEnd()));
  }

 private:
  bool regrown_ = false;
};
}  // namespace

uint16_t RunCompanion(const std::string& commandTail) {
  if (runtime::HeapFreeBytes() < kMinimumFreeHeap) return runtime::dos::kInsufficientMemory;
  if (uint16_t e =
          runtime::ResizeBlock(runtime::ProgramSegment(), ParagraphsFromPsp(runtime::HeapTop())))
    return e;
  ShrunkBlock block;
  SwapSavedVectors();
  std::string comspec = runtime::EnvironmentVariable("COMSPEC");
  if (!comspec.empty()) (void)runtime::Exec(comspec, commandTail.substr(0, 255));
  return block.regrow();
}

bool RedirectOutput(const std::string& name) {
  uint16_t handle = 0;
  if (runtime::CreateFile(name, runtime::attr::kNormal, handle) != runtime::dos::kOk) return false;
  if (runtime::ForceDuplicateHandle(handle, runtime::kStdOut) != runtime::dos::kOk) {
    (void)runtime::CloseFile(handle);
    return false;
  }
  (void)runtime::CloseFile(handle);
  OutputRedirected = true;
  return true;
}

void RestoreOutput() {
  if (!OutputRedirected) return;
  uint16_t handle = 0;
  if (runtime::OpenFile("CON", runtime::Access::Write, handle) != runtime::dos::kOk) return;
  uint16_t e = runtime::ForceDuplicateHandle(handle, runtime::kStdOut);
  (void)runtime::CloseFile(handle);
  if (e == runtime::dos::kOk) OutputRedirected = false;
}

void ResetCompanionState() {
  OutputRedirected = false;
}
