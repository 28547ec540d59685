/*
 * Runs a "/c PROGRAM ARGUMENTS" line without executing machine code. The line is split into name
 * and arguments, the file is found, weighed against DOS memory, read whole and checked, and then
 * passed to the runtime registered for its kind. Each failed step writes one line to standard
 * output and returns, so the caller gets no result code. DosBlock holds the memory until run
 * returns, which includes the time the runtime is working.
 */
#include "pc/dos/command_interpreter.h"

#include <cctype>

#include "pc/dos/dos_errors.h"
#include "pc/dos/dos_files.h"
#include "pc/dos/memory.h"

namespace pc {

namespace {
bool IsSpace(char c) {
  return c == ' ' || c == '\t';
}

std::string Lower(std::string s) {
  // The cast matters: std::tolower is undefined for negative values, which a signed char above 127
  // would give.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// A program is looked for in the current directory only, by a bare name.
bool IsBareProgramName(const std::string& name) {
  if (name.find_first_of("/\\:*?\"<>|") != std::string::npos) return false;
  if (name.find("..") != std::string::npos || name == ".") return false;
  for (char c : name)
    if (static_cast<unsigned char>(c) < 0x20) return false;
  return true;
}

// Memory from DOS for the time a program runs.
class DosBlock {
 public:
  DosBlock(Memory& memory, uint32_t bytes) : memory_(memory) {
    uint16_t largest = 0;
    // Rounds up to whole 16-byte paragraphs: a file of 1,000 bytes asks for 1,256, and (1,256 +
    // 15) / 16 gives 79 paragraphs, or 1,264 bytes.
    uint32_t paragraphs = (bytes + 15) / 16;
    ok_ = paragraphs <= 0xFFFF &&
          memory.allocate(static_cast<uint16_t>(paragraphs), segment_, largest) == 0;
  }
  ~DosBlock() {
    if (ok_) memory_.release(segment_);
  }
  // A copy would release the same segment a second time.
  DosBlock(const DosBlock&) = delete;
  DosBlock& operator=(const DosBlock&) = delete;
  bool ok() const { return ok_; }

 private:
  Memory& memory_;
  uint16_t segment_ = 0;
  bool ok_ = false;
};

bool ReadWholeFile(DosFiles& dos, const std::string& name, uint32_t size,
                   std::vector<uint8_t>& bytes) {
  uint16_t h = 0;
  if (dos.open(name, Access::Read, h) != dos::kOk) return false;
  bytes.resize(size);
  uint32_t done = 0;
  bool ok = true;
  while (done < size) {
    // A DOS read counts in 16 bits, so a large file is read in pieces: 70,000 bytes come as
    // 32,768, 32,768 and 4,464.
    uint16_t want = static_cast<uint16_t>(size - done > 0x8000 ? 0x8000 : size - done);
    uint16_t got = 0;
    // An empty read before the expected size counts as a failure; without this test the loop would
    // never end.
    if (dos.read(h, bytes.data() + done, want, got) != dos::kOk || got == 0) {
      ok = false;
      break;
    }
    done += got;
  }
  dos.close(h);
  return ok;
}
}  // namespace

std::vector<std::string> BootEnvironment() {
  return {std::string("COMSPEC=") + CommandInterpreter::kPath, "PATH=Z:\\"};
}

void WriteStdOutLine(DosFiles& dos, std::string_view line) {
  std::string text(line);
  text += "\r\n";
  uint16_t written = 0;
  (void)dos.write(DosFiles::kStdOut, text.data(), static_cast<uint16_t>(text.size()), written);
}

// A second registration for the same kind replaces the first.
void CommandInterpreter::registerKind(uint8_t kind, CompanionRuntime runtime) {
  runtimes_[kind] = std::move(runtime);
}

void CommandInterpreter::run(Machine& m, const std::string& commandLine) {
  size_t i = 0;
  while (i < commandLine.size() && IsSpace(commandLine[i])) ++i;
  if (commandLine.compare(i, 2, "/c") != 0 && commandLine.compare(i, 2, "/C") != 0) {
    WriteStdOutLine(dos_, "Only /c PROGRAM [ARGUMENTS] is taken here");
    return;
  }
  // Blanks after the switch are optional, so "/cfont1" names the same program as "/c font1".
  i += 2;
  while (i < commandLine.size() && IsSpace(commandLine[i])) ++i;
  size_t end = i;
  while (end < commandLine.size() && !IsSpace(commandLine[end])) ++end;
  std::string name = commandLine.substr(i, end - i);
  while (end < commandLine.size() && IsSpace(commandLine[end])) ++end;
  std::string arguments = commandLine.substr(end);
  if (name.empty()) return;

  if (!IsBareProgramName(name)) {
    WriteStdOutLine(dos_, "Bad command or file name");
    return;
  }
  if (name.find('.') == std::string::npos) name += ".exe";
  uint32_t size = 0;
  // Directories are left out of the search, so a folder bearing the program's name is reported as
  // not found.
  if (dos_.findFirst(name, &size, attr::kAny & ~attr::kDirectory) != dos::kOk) {
    WriteStdOutLine(dos_, "Bad command or file name");
    return;
  }
  // Tested before any memory is asked for or the byte vector is sized from the file.
  if (size > kMaxProgramBytes) {
    WriteStdOutLine(dos_, "Program too big to fit in memory");
    return;
  }
  DosBlock block(memory_, size + 256);
  if (!block.ok()) {
    WriteStdOutLine(dos_, "Program too big to fit in memory");
    return;
  }
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(dos_, name, size, bytes)) {
    WriteStdOutLine(dos_, "Cannot read " + name);
    return;
  }
  CompanionProgram program;
  CompanionCheck check = ParseCompanionFile(bytes.data(), bytes.size(), program);
  if (check != CompanionCheck::Ok) {
    bool archive = check == CompanionCheck::Damaged && bytes[6] == kind::kUnpacker;
    WriteStdOutLine(dos_, "Cannot run " + name +
                              (check == CompanionCheck::Damaged ? ": damaged"
                                                                : ": not a program this PC runs"));
    // Said outside the PC too: the line above may go to NUL, and a program that did not run
    // (an archive that unpacked nothing) only shows later, as files that are missing.
    std::string what = archive ? ", so nothing was unpacked" : ", so it was not run";
    // The nearest cause is tried first: this file was cut short, then some other file was, and
    // only when neither happened is the data file blamed.
    if (dos_.cutShort(name))
      dos_.note(name + ": it was cut short as it was written" + what);
    else if (dos_.anyCutShort())
      dos_.note(name + ": made from a file cut short as it was written (above)" + what +
                "; the data file is not to blame");
    else if (check == CompanionCheck::Damaged)
      dos_.note(name + (archive ? ": the archive is damaged" : ": the program file is damaged") +
                what + "; the data file it came from is damaged: get a fresh copy of it");
    else
      dos_.note(name + ": not a program this PC runs" + what +
                "; the data file it came from is cut short or damaged: get a fresh copy of it");
    return;
  }
  auto runtime = runtimes_.find(program.kind);
  if (runtime == runtimes_.end()) {
    WriteStdOutLine(dos_, "Cannot run " + name + ": unknown kind of program");
    return;
  }
  // Entered before the runtime is called, so the list already names a program while it runs; files
  // refused above never get in.
  started.push_back(Lower(name));
  runtime->second(m, program, arguments);
}

}  // namespace pc
