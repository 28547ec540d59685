#include "magazine/shell/companion.h"

#include "companions/runtimes.h"
#include "magazine/screen/console.h"
#include "pc/dos/dos_errors.h"
#include "pc/machine.h"

bool OutputRedirected = false;

namespace {
constexpr uint32_t MinimumFreeHeap = 4096;

// A DOS name: at most 79 characters and a terminating zero.
std::string DosName(const std::string& name) {
  std::string s = name.substr(0, 79);
  s += '\0';
  s = s.substr(0, 79);
  return s.substr(0, s.find('\0'));
}

// The run-time library keeps the vectors it took over at start (00h, 02h, 1Bh, 21h, 23h, 24h,
// 34h-3Fh, 75h) and hands DOS's own to a child. On this PC no child sees interrupt vectors, so
// there is nothing to move; the exchange keeps its place in the run.
void SwapSavedVectors() {}

uint16_t ParagraphsFromPsp(uint32_t address) {
  return static_cast<uint16_t>((address + 15) / 16 - Pc().memory.psp());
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
    pc::Memory& memory = Pc().memory;
    uint16_t largest = 0;
    return memory.resize(memory.psp(), ParagraphsFromPsp(memory.heapEnd()), largest);
  }

 private:
  bool regrown_ = false;
};
}  // namespace

uint16_t RunCompanion(const std::string& commandTail) {
  pc::Machine& machine = Pc();
  pc::Memory& memory = machine.memory;
  if (memory.heapFreeBytes() < MinimumFreeHeap) return pc::dos::kInsufficientMemory;
  uint16_t largest = 0;
  if (uint16_t e = memory.resize(memory.psp(), ParagraphsFromPsp(memory.heapTop()), largest))
    return e;
  ShrunkBlock block;
  SwapSavedVectors();
  std::string comspec = machine.environment.get("COMSPEC");
  // The companion kinds stand where a real PC's processor would: the interpreter must know them
  // before it loads one.
  companions::InstallCompanionRuntimes(machine.interpreter);
  if (!comspec.empty()) (void)machine.exec(comspec, commandTail.substr(0, 255));
  return block.regrow();
}

bool RedirectOutput(const std::string& name) {
  pc::DosFiles& dos = Pc().dos;
  uint16_t handle = 0;
  if (dos.create(DosName(name), pc::attr::kNormal, handle) != pc::dos::kOk) return false;
  if (dos.forceDuplicate(handle, pc::DosFiles::kStdOut) != pc::dos::kOk) {
    (void)dos.close(handle);
    return false;
  }
  (void)dos.close(handle);
  OutputRedirected = true;
  return true;
}

void RestoreOutput() {
  if (!OutputRedirected) return;
  pc::DosFiles& dos = Pc().dos;
  uint16_t handle = 0;
  if (dos.open("CON", pc::Access::Write, handle) != pc::dos::kOk) return;
  uint16_t e = dos.forceDuplicate(handle, pc::DosFiles::kStdOut);
  (void)dos.close(handle);
  if (e == pc::dos::kOk) OutputRedirected = false;
}

void ResetCompanionState() {
  OutputRedirected = false;
}
