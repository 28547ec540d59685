/*
 * Gives the program DOS file handles over one host folder. Names are matched to entries of that
 * folder, host faults become DOS error codes, and a handle is an index into a table of pointers to
 * Entry. Slots 0 to 4 start as the standard devices; open and create both go through openResolved,
 * which hands out slots from 5 up. Duplicated slots share an Entry, freed when its last user
 * closes. Trouble that a bare DOS code cannot explain, such as a full disk, is also put into words
 * through note.
 */
#include "pc/dos/dos_files.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "pc/dos/dos_errors.h"
#include "pc/host/host_files.h"

namespace pc {

// An open file or device; handles that were duplicated share one.
struct DosFiles::Entry {
  Device device = Device::None;
  // Stays -1 for devices, which have no host file behind them.
  int fd = -1;
  // The number of table slots pointing here; it must change together with the table, as close
  // deletes the entry at zero.
  int users = 0;
  // What read and write go by. It can be narrower than the access asked for, as with linked files.
  Access access = Access::Read;
  std::string name;  // as the folder spells it, for the notes
  bool shortNoted = false;
};

namespace {
// Refuses separators, drive colons and the dot names, so that a name joined to the folder's path
// cannot lead out of it. An embedded zero is refused too, since a host call taking a C string
// would see a shorter name.
bool isBareName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  if (name.find_first_of("/\\:") != std::string::npos) return false;
  if (name.find('\0') != std::string::npos) return false;
  return true;
}

// The switch has no default, so a compiler can warn when a new fault is left out; a value outside
// the enum ends as access denied.
uint16_t DosCode(host::Fault fault) {
  switch (fault) {
    case host::Fault::None:
      return dos::kOk;
    case host::Fault::NotFound:
      return dos::kFileNotFound;
    case host::Fault::NotDirectory:
      return dos::kPathNotFound;
    case host::Fault::TooManyOpen:
      return dos::kTooManyOpenFiles;
    case host::Fault::Denied:
      return dos::kAccessDenied;
    case host::Fault::BadHandle:
      return dos::kInvalidHandle;
    case host::Fault::ReadFailed:
      return dos::kReadFault;
    case host::Fault::WriteFailed:
      return dos::kWriteFault;
    case host::Fault::ReadOnlyMedium:
      return dos::kWriteProtected;
  }
  return dos::kAccessDenied;
}

}  // namespace

bool SameDosName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) !=
        std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

namespace {
// A DOS device name (CON, NUL, and their aliases), or Device::None.
DosFiles::Device DeviceByName(const std::string& name) {
  // The extension is ignored, so "nul.txt" is the device NUL just as "NUL" is.
  std::string base = name.substr(0, name.find('.'));
  if (SameDosName(base, "CON")) return DosFiles::Device::Con;
  if (SameDosName(base, "NUL")) return DosFiles::Device::Nul;
  return DosFiles::Device::None;
}
}  // namespace

DosFiles::DosFiles(std::string directory) : dir_(std::move(directory)) {
  // Standard input, output and error on the console; AUX and PRN go nowhere.
  auto con = new Entry{Device::Con, -1, 3, Access::ReadWrite};
  // The user counts of 3 and 2 match the slots filled here, so closing these handles in any order
  // frees each entry once.
  handles_[0] = handles_[1] = handles_[2] = con;
  auto nul = new Entry{Device::Nul, -1, 2, Access::ReadWrite};
  handles_[3] = handles_[4] = nul;
}

DosFiles::~DosFiles() {
  // Empty slots need no test, because close answers them with an error that is dropped here.
  for (int h = 0; h < kMaxHandles; ++h) close(static_cast<uint16_t>(h));
}

// Turns a DOS name into a host path, using the spelling of the entry found. A name with no entry
// is an error if mustExist is set; otherwise it gets a path in the caller's spelling, ready to be
// made.
uint16_t DosFiles::resolve(const std::string& name, std::string& hostPath, bool mustExist) const {
  if (!isBareName(name)) return dos::kPathNotFound;
  if (!host::isDirectory(dir_)) return dos::kPathNotFound;
  auto found = host::findEntry(dir_, name);
  if (!found) {
    if (mustExist) return dos::kFileNotFound;
    hostPath = dir_ + "/" + name;
    return dos::kOk;
  }
  hostPath = dir_ + "/" + *found;
  return dos::kOk;
}

// A search reports a missing file as "no more files", where open and the attribute calls say "file
// not found".
uint16_t DosFiles::findFirst(const std::string& name, uint32_t* size, uint8_t search,
                             std::string* found) {
  std::string path;
  if (uint16_t e = resolve(name, path, true))
    return e == dos::kFileNotFound ? dos::kNoMoreFiles : e;
  auto st = host::stat(path);
  if (!st.exists) return dos::kNoMoreFiles;
  // Normal files always match; a directory only when the search asks for directories, and a
  // named pipe or a device as a directory does: a name in the way that cannot be opened.
  if (!st.isFile && !((st.isDirectory || st.isSpecial) && (search & attr::kDirectory)))
    return dos::kNoMoreFiles;
  if (st.isFile) {
    uint8_t a = host::readDosAttributes(path).value_or(attr::kNormal);
    // Keeps the hidden and system bits the search did not ask for: a hidden file searched for with
    // attributes 0 leaves the hidden bit set and so does not match.
    if (a & ~search & (attr::kHidden | attr::kSystem)) return dos::kNoMoreFiles;
  }
  // A DOS size has 32 bits, so anything larger is shown as 0xFFFFFFFF; directories and special
  // entries show 0.
  if (size) *size = st.isFile ? static_cast<uint32_t>(std::min<uint64_t>(st.size, 0xFFFFFFFF)) : 0;
  if (found) *found = path.substr(path.rfind('/') + 1);
  return dos::kOk;
}

uint16_t DosFiles::getAttributes(const std::string& name, uint8_t& attrs) {
  std::string path;
  if (uint16_t e = resolve(name, path, true)) return e;
  auto st = host::stat(path);
  if (!st.exists) return dos::kFileNotFound;
  uint8_t a = host::readDosAttributes(path).value_or(attr::kArchive);
  // The read-only bit follows the host's write permission, whatever the stored attributes say.
  a = static_cast<uint8_t>(st.writable ? (a & ~attr::kReadOnly) : (a | attr::kReadOnly));
  attrs = a;
  return dos::kOk;
}

uint16_t DosFiles::setAttributes(const std::string& name, uint8_t attrs) {
  std::string path;
  if (uint16_t e = resolve(name, path, true)) return e;
  if (attrs & 0xC8) return dos::kAccessDenied;  // volume label, directory or reserved bits
  // Read-only is kept as the host's permission and the other bits as stored attributes. The
  // permission goes first, so a refusal leaves the stored ones as they were.
  if (uint16_t e = DosCode(host::setWritable(path, (attrs & attr::kReadOnly) == 0))) return e;
  host::writeDosAttributes(path, static_cast<uint8_t>(attrs & ~attr::kReadOnly));
  return dos::kOk;
}

// Only finds a free slot and does not reserve it; openResolved fills the slot after all else has
// succeeded, so its error returns have nothing to give back.
uint16_t DosFiles::allocate(uint16_t& handle) const {
  for (int h = 5; h < kMaxHandles; ++h)
    if (!handles_[h]) {
      handle = static_cast<uint16_t>(h);
      return dos::kOk;
    }
  return dos::kTooManyOpenFiles;
}

uint16_t DosFiles::openResolved(const std::string& name, bool create, Access access,
                                uint16_t& handle) {
  uint16_t h = 0;
  // Comes before the host file is touched, so a create with a full table cannot empty an existing
  // file.
  if (uint16_t e = allocate(h)) return e;
  // Device names win over the folder, so a file called NUL there is not reached.
  if (Device d = DeviceByName(name); d != Device::None) {
    handles_[h] = new Entry{d, -1, 1, access};
    handle = h;
    return dos::kOk;
  }
  std::string path;
  if (uint16_t e = resolve(name, path, !create)) return e;
  auto st = host::stat(path);
  if (st.isSpecial)
    note(path.substr(path.rfind('/') + 1) +
         ": a named pipe or a device, not a file; it was not opened. Put the file itself there");
  if (st.exists && !st.isFile) return dos::kAccessDenied;
  // DOS addresses a file with 32-bit signed positions: a larger one cannot be worked with.
  if (st.exists && st.size > kMaxFileBytes) {
    note(path.substr(path.rfind('/') + 1) + ": " + std::to_string(st.size) +
         " bytes, more than a DOS file can hold (" + std::to_string(kMaxFileBytes) +
         "); it was not opened");
    return dos::kAccessDenied;
  }
  std::string shown = path.substr(path.rfind('/') + 1);
  // A file the program opens for writing, as it opens even those it only reads, and may not.
  auto noteUnwritable = [&] {
    if (!create && !st.linked)
      note(shown + ": cannot be opened for writing, and DOS opens even a file it only reads " +
           "so; make it writable (chmod u+w), or copy it into a folder of your own and start " +
           "there");
  };
  // DOS refuses write access to a read-only file, whoever runs the program.
  if (st.exists && !st.writable && (create || access != Access::Read)) {
    noteUnwritable();
    return dos::kAccessDenied;
  }
  // A linked name opened for reading and writing is read through the link, as a data file the
  // program only reads should be (make run's folder links to the build's), but never written:
  // a write through the handle is refused as DOS refuses one to a file it may not change.
  if (!create && access == Access::ReadWrite && st.linked) access = Access::Read;
  int fd = -1;
  bool rd = create || access != Access::Write;
  // Create wants both directions. A linked file asked for as ReadWrite has become Read by now, so
  // the host is not asked for write access.
  bool wr = create || access != Access::Read;
  if (host::Fault fault = host::openFile(path, rd, wr, create, fd); fault != host::Fault::None) {
    // Denied for a name that does not exist concerns the folder rather than the file, so it shares
    // the note with the read-only disk.
    if (fault == host::Fault::ReadOnlyMedium || (fault == host::Fault::Denied && !st.exists))
      note(shown + ": cannot be " + (st.exists ? "written" : "made") + " here: the folder " +
           (fault == host::Fault::ReadOnlyMedium ? "is on a read-only disk"
                                                 : "cannot be written to") +
           "; start the magazine in a folder you can write to");
    else if (fault == host::Fault::Denied && wr && st.linked)
      note(shown + ": a link (or a file with other names), which is never written through, " +
           "as that would change a file outside this folder; remove it here and start again: " +
           "the magazine makes its own");
    else if (fault == host::Fault::Denied && wr)
      noteUnwritable();  // not the reader's to change
    return DosCode(fault);
  }
  handles_[h] = new Entry{Device::File, fd, 1, create ? Access::ReadWrite : access, shown};
  if (create) {
    const std::string& made = handles_[h]->name;
    // A file made anew loses the mark of an earlier short write; otherwise the command interpreter
    // would go on blaming that write.
    cutShort_.erase(std::remove_if(cutShort_.begin(), cutShort_.end(),
                                   [&](const std::string& n) { return SameDosName(n, made); }),
                    cutShort_.end());
  }
  handle = h;
  return dos::kOk;
}

uint16_t DosFiles::create(const std::string& name, uint8_t attrs, uint16_t& handle) {
  uint16_t e = openResolved(name, true, Access::ReadWrite, handle);
  // Attributes can only be set once the file exists. A failure here is ignored, and the handle
  // stays open.
  if (e == dos::kOk && attrs != attr::kNormal && handles_[handle]->device == Device::File)
    (void)setAttributes(name, attrs);
  return e;
}

uint16_t DosFiles::open(const std::string& name, Access access, uint16_t& handle) {
  if (static_cast<uint8_t>(access) > 2) return dos::kInvalidAccessCode;
  return openResolved(name, false, access, handle);
}

uint16_t DosFiles::read(uint16_t handle, void* buf, uint16_t count, uint16_t& got) {
  // Cleared before the checks, so a caller sees 0 bytes after a refused call. Success with 0 bytes
  // means end of file.
  got = 0;
  if (handle >= kMaxHandles || !handles_[handle]) return dos::kInvalidHandle;
  Entry& e = *handles_[handle];
  if (e.access == Access::Write) return dos::kAccessDenied;
  if (e.device != Device::File) return dos::kOk;  // devices read as end of file
  uint32_t n = 0;
  uint16_t err = DosCode(host::readFile(e.fd, buf, count, n));
  got = static_cast<uint16_t>(n);
  return err;
}

uint16_t DosFiles::write(uint16_t handle, const void* buf, uint16_t count, uint16_t& written) {
  written = 0;
  if (handle >= kMaxHandles || !handles_[handle]) return dos::kInvalidHandle;
  Entry& e = *handles_[handle];
  if (e.access == Access::Read) return dos::kAccessDenied;
  switch (e.device) {
    case Device::Con:
      // Without a sink the text is dropped but still counts as written, so the program sees no
      // error.
      if (conSink_) conSink_(static_cast<const uint8_t*>(buf), count);
      written = count;
      return dos::kOk;
    case Device::Nul:
      written = count;
      return dos::kOk;
    case Device::File: {
      // A DOS write of no bytes sets the file's end at the current position: after a seek to 100
      // in a 500-byte file it leaves 100 bytes.
      if (count == 0) return truncate(handle);
      uint32_t n = 0;
      uint16_t err = DosCode(host::writeFile(e.fd, buf, count, n));
      written = static_cast<uint16_t>(n);
      // DOS only writes fewer bytes; the host can tell why.
      if (!err && n < count && !e.shortNoted) {
        // Limits the note to one per open, however often the program goes on writing to the full
        // disk. The call itself still returns success, and the lower count is what tells the
        // program.
        e.shortNoted = true;
        cutShort_.push_back(e.name);
        note(e.name + ": a write stopped short: the disk is full or the file has reached the " +
             "size limit for files (ulimit -f); make room, or raise the limit, and start again");
      }
      return err;
    }
    case Device::None:
      break;
  }
  return dos::kInvalidHandle;
}

// The offset is signed and counts from the start (0), the current position (1) or the end (2).
// Devices accept a seek and report position 0.
uint16_t DosFiles::seek(uint16_t handle, int32_t offset, int origin, uint32_t& position) {
  position = 0;
  if (handle >= kMaxHandles || !handles_[handle]) return dos::kInvalidHandle;
  if (origin < 0 || origin > 2) return 1;  // invalid function
  Entry& e = *handles_[handle];
  if (e.device != Device::File) return dos::kOk;
  return DosCode(host::seekFile(e.fd, offset, origin, position));
}

uint16_t DosFiles::truncate(uint16_t handle) {
  if (handle >= kMaxHandles || !handles_[handle]) return dos::kInvalidHandle;
  Entry& e = *handles_[handle];
  if (e.device != Device::File) return dos::kOk;
  uint32_t pos = 0;
  // Moving by 0 from the current position changes nothing and only tells where the file is to end.
  if (uint16_t err = DosCode(host::seekFile(e.fd, 0, 1, pos))) return err;
  return DosCode(host::truncateFile(e.fd, pos));
}

uint16_t DosFiles::close(uint16_t handle) {
  if (handle >= kMaxHandles || !handles_[handle]) return dos::kInvalidHandle;
  Entry* e = handles_[handle];
  // The slot is emptied whatever follows, so the handle is free again even when the host reports
  // an error on closing.
  handles_[handle] = nullptr;
  if (--e->users > 0) return dos::kOk;
  uint16_t err = e->device == Device::File ? DosCode(host::closeFile(e->fd)) : dos::kOk;
  delete e;
  return err;
}

uint16_t DosFiles::remove(const std::string& name) {
  std::string path;
  if (uint16_t e = resolve(name, path, true)) return e;
  auto st = host::stat(path);
  if (!st.isFile) return dos::kAccessDenied;
  if (!st.writable) return dos::kAccessDenied;  // read-only files are not deleted on DOS
  return DosCode(host::removeFile(path));
}

// Makes target another name for handle's entry, which is how output is redirected: putting a
// file's handle on slot 1 takes the console's count from 3 to 2 and raises the file's from 1 to 2.
uint16_t DosFiles::forceDuplicate(uint16_t handle, uint16_t target) {
  if (handle >= kMaxHandles || !handles_[handle] || target >= kMaxHandles)
    return dos::kInvalidHandle;
  // Without this return, closing the target could free the very entry that is about to be shared.
  if (handle == target) return dos::kOk;
  if (handles_[target]) close(target);
  handles_[target] = handles_[handle];
  ++handles_[target]->users;
  return dos::kOk;
}

// Leaves slots 0 to 4 alone, so standard input and output keep working afterwards, redirected or
// not.
void DosFiles::closeAll() {
  for (int h = 5; h < kMaxHandles; ++h)
    if (handles_[h]) close(static_cast<uint16_t>(h));
}

bool DosFiles::cutShort(const std::string& name) const {
  return std::any_of(cutShort_.begin(), cutShort_.end(),
                     [&](const std::string& n) { return SameDosName(n, name); });
}

// None stands for a closed or out-of-range handle, so it also serves as a test for an open one.
DosFiles::Device DosFiles::deviceOf(uint16_t handle) const {
  if (handle >= kMaxHandles || !handles_[handle]) return Device::None;
  return handles_[handle]->device;
}

int DosFiles::openCount() const {
  // Counts slots from 5 up, not entries: two handles sharing one file count as two, and a copy on
  // a standard handle is not counted.
  return static_cast<int>(std::count_if(std::begin(handles_) + 5, std::end(handles_),
                                        [](const Entry* e) { return e != nullptr; }));
}

}  // namespace pc
