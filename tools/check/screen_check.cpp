// Every screen against its slot in the program: the crunched screens at their exact sizes with the
// rows and cells they leave for text, the raw screens at 25 rows, the tall screens at the rows the
// description gives them.
#include <filesystem>

#include "tools/art/art_reader.h"
#include "tools/art/crunch.h"
#include "tools/check/checks.h"
#include "tools/check/screen_slots.h"

namespace check {

namespace {

// The art's file: NAME.ans or NAME.bin; empty (with a fault) when there is not exactly one.
std::string ArtFile(const std::string& dir, const std::string& name, Faults& faults) {
  std::string ans = dir + "/" + name + ".ans", bin = dir + "/" + name + ".bin";
  bool a = IsFile(ans), b = IsFile(bin);
  if (a && b) {
    faults.push_back(
        {bin, 0, "stands beside " + name + ".ans: keep the one the issue shows", false});
    return {};
  }
  if (!a && !b) {
    faults.push_back(
        {ans, 0, "is missing (or " + name + ".bin): the program shows this screen", false});
    return {};
  }
  return a ? ans : bin;
}

// An art tool's message names the file first; the fault keeps the file apart.
void AddArtFault(const std::string& file, const std::string& message, Faults& faults) {
  std::string what = message.rfind(file + ": ", 0) == 0 ? message.substr(file.size() + 2) : message;
  faults.push_back({file, 0, what, false});
}

// The first entry that opens the screen of that name, or nothing.
const content::Entry* TallEntry(const content::Description& d, const std::string& name) {
  for (const auto& s : d.sections)
    for (const auto& e : s.entries)
      if (e.opens.value == name) return &e;
  return nullptr;
}

void CheckSlot(const std::string& dir, const ScreenSlot& slot, const content::Description& d,
               Faults& faults) {
  const std::string file = ArtFile(dir, slot.name, faults);
  if (file.empty()) return;
  try {
    art::Canvas canvas = art::ReadArtFile(file);
    if (slot.form == ScreenForm::Crunched) {
      art::CrunchToSize(canvas.Rows(art::kScreenRows, file), slot.drawRows, slot.size, file,
                        slot.spaces);
    } else if (slot.form == ScreenForm::Raw) {
      canvas.Rows(art::kScreenRows, file);
    } else {
      const content::Entry* e = TallEntry(d, slot.name);
      if (!e || e->rows == 0) return;  // the description's own fault says so
      canvas.Rows(e->rows, file);
      int reached = e->shown ? e->shown : e->rows;
      if (canvas.rows < reached)
        faults.push_back({file, 0,
                          "the art is " + std::to_string(canvas.rows) + " rows tall, but " +
                              std::to_string(reached) + " rows can be scrolled to, so End shows " +
                              std::to_string(reached - canvas.rows) +
                              (reached - canvas.rows == 1 ? " blank row" : " blank rows") +
                              " at the foot: draw them, or give the screen the art's rows in "
                              "issue.txt (line " +
                              std::to_string(e->opens.line) + ")",
                          true});
    }
  } catch (const art::ArtError& error) {
    AddArtFault(file, error.what(), faults);
  }
}

}  // namespace

void CheckScreens(const std::string& folder, const content::Description& description,
                  Faults& faults) {
  const std::string dir = folder + "/screens";
  const std::vector<ScreenSlot> slots = IssueScreenSlots(description);
  for (const ScreenSlot& slot : slots) CheckSlot(dir, slot, description, faults);
  for (const char* shown : content::ScreenActions())
    if (std::string(shown) != "members" && !TallEntry(description, shown) &&
        !description.sections.empty())
      faults.push_back({description.file, 0,
                        std::string("no entry opens the ") + shown +
                            " screen: it is stored all the same, but a reader never sees it "
                            "(open it from the introduction or top-art)",
                        true});
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    if (!entry.is_regular_file()) continue;  // a folder of the artists' own, such as drawings
    std::string stem = entry.path().stem().string(), ext = entry.path().extension().string();
    bool known = false;
    for (const ScreenSlot& slot : slots) known = known || stem == slot.name;
    if (!known || (ext != ".ans" && ext != ".bin"))
      faults.push_back(
          {entry.path().string(), 0,
           "is no screen of the issue: the screens are intro, closing, status, help, notes, "
           "contact, greetings, article_header and request, and the tall screens issue.txt "
           "opens, each NAME.ans or NAME.bin",
           true});
  }
  if (ec) faults.push_back({dir, 0, "cannot be read: the screens' art goes here", false});
}

}  // namespace check
