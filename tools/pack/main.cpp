// velk-pack: the organisers' tool for the companion programs.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "companions/font_program.h"
#include "companions/screen_saver.h"
#include "companions/unpacker.h"
#include "tools/command_line/command_line.h"
#include "tools/pack/drawn_font.h"
#include "tools/pack/font_styles.h"
#include "tools/pack/saver_description.h"

namespace {

const char* const Help =
    "usage: velk-pack [--size BYTES] OUT.exe FOLDER\n"
    "       velk-pack --font OUT.exe GLYPHS.bin NOTE [heavy|slanted]\n"
    "       velk-pack --saver OUT.exe DESCRIPTION\n"
    "       velk-pack --sizes OUT.cpp FILE...\n"
    "       velk-pack --fingerprints OUT.cpp FILE...\n"
    "\n"
    "Builds the companion programs of an issue of Velk.\n"
    "\n"
    "  OUT.exe FOLDER      the unpacker (velkdata.exe): an archive of the files in FOLDER, which\n"
    "                      holds exactly velkzine.exe, font1.exe to font6.exe, intro.gif and\n"
    "                      memb.gif. Run with -o on the virtual PC it writes them, replacing "
    "files.\n"
    "  --size BYTES        pad the unpacker to exactly BYTES bytes (the magazine's data file\n"
    "                      carries it in a tail of 111675 bytes); fails when the files do not fit\n"
    "  --font              a font program from 4096 bytes of 8x16 glyphs in code page 437 order\n"
    "                      (velk-psf --bin makes them), or from glyphs drawn as text "
    "(GLYPHS.txt:\n"
    "                      each code in hex, then 16 rows of 8 dots, '#' lit); NOTE names the "
    "set's origin and licence;\n"
    "                      heavy or slanted draws the letters anew, box, block and shade\n"
    "                      characters (B0h-DFh) as they are\n"
    "  --saver             the screen saver from its description (see content/velkzine.saver)\n"
    "  --sizes             a C++ source with the sizes of the files, in order, as the array\n"
    "                      ExpectedCompanionSizes\n"
    "  --fingerprints      a C++ source with the names, sizes and CRC-32s of the nine files the\n"
    "                      unpacker writes, as IssueMemberNames, IssueMemberSizes and\n"
    "                      IssueMemberChecksums\n"
    "  --help              this text\n"
    "\n"
    "Exit status: 0 when the file was written, 1 on a failure (said on standard error), 2 for a\n"
    "command line it does not take.\n";

// An empty file reads as success with no bytes, so callers that need a certain length test it
// themselves.
bool ReadFile(const std::string& path, std::vector<uint8_t>& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), {});
  return !in.bad();
}

// Answers an exit status, not a bool, so that the commands can return it as their own. The stream
// is closed before it is tested, since a full disk may show only when the buffer is flushed.
int WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    std::fprintf(stderr, "velk-pack: %s: cannot be written\n", path.c_str());
    return 1;
  }
  return 0;
}

// The fixed 1 lets a command print its fault and leave in one statement, `return Fail(...)`.
int Fail(const std::string& what) {
  std::fprintf(stderr, "velk-pack: %s\n", what.c_str());
  return 1;
}

// Builds the unpacker from a folder that must hold exactly the files of kUnpackerMembers: the
// first loop refuses anything extra, the second looks for what is lacking, and only then are the
// files read. `size` is 0 when --size was not given.
int PackFolder(const std::string& out, const std::string& folder, size_t size) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return Fail(folder + ": not a folder");
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    std::string name = entry.path().filename().string();
    // A subfolder is refused too, even one that bears the name of a member.
    if (!entry.is_regular_file()) return Fail(folder + "/" + name + ": not a file");
    if (!companions::IsUnpackerMemberName(name))
      return Fail(folder + "/" + name + ": not one of the names the unpacker writes");
    names.push_back(name);
  }
  // A folder that cannot be opened gives an empty listing with `ec` set; without this test before
  // the next one, the message would wrongly say that all the files are missing.
  if (ec) return Fail(folder + ": " + ec.message());
  // The start-up tests every member and the magazine opens each, so a folder without one of them
  // would make an issue that stops later without naming the file.
  std::string missing;
  // All missing names are gathered into one message, so a folder lacking two is put right in one
  // go: "font2.exe, memb.gif missing".
  for (const char* name : companions::kUnpackerMembers)
    if (std::find(names.begin(), names.end(), name) == names.end())
      missing += std::string(missing.empty() ? "" : ", ") + name;
  if (!missing.empty())
    return Fail(folder + ": " + missing + " missing: the unpacker carries all of " +
                "velkzine.exe, font1.exe to font6.exe, intro.gif and memb.gif");
  std::vector<companions::ArchiveMember> members;
  // Reads in the order of kUnpackerMembers and not of the listing, because the order of a
  // directory listing is unspecified and would otherwise decide the order within the archive.
  for (const char* name : companions::kUnpackerMembers) {
    companions::ArchiveMember m{name, {}};
    if (!ReadFile(folder + "/" + name, m.data))
      return Fail(folder + "/" + name + ": cannot be read");
    members.push_back(std::move(m));
  }
  std::string error;
  auto file = companions::BuildUnpacker(members, size, error);
  // An empty result stands for failure; the reason is in `error`.
  if (file.empty()) return Fail(out + ": " + error);
  return WriteFile(out, file);
}

// Makes a font program from raw glyph bytes or, when the name ends in .txt, from a drawn set. Both
// ways meet in `bytes`, which must then hold 256 glyphs of 16 rows, 4096 bytes.
int PackFont(const std::string& out, const std::string& glyphs, const std::string& note,
             const std::string& style) {
  std::vector<uint8_t> bytes;
  if (!ReadFile(glyphs, bytes)) return Fail(glyphs + ": cannot be read");
  if (glyphs.size() > 4 && glyphs.compare(glyphs.size() - 4, 4, ".txt") == 0) {
    std::string error;
    bytes = pack::ReadDrawnFont(std::string(bytes.begin(), bytes.end()), error);
    // The message already starts with the line number, so only a colon goes before it:
    // "GLYPHS.txt:12: what".
    if (bytes.empty()) return Fail(glyphs + ":" + error);
  }
  // This must come before Restyle, which goes through all 256 glyphs without checking the length
  // and would run past the end of a shorter set.
  if (bytes.size() != pc::kGlyphBytes)
    return Fail(glyphs + ": " + std::to_string(bytes.size()) + " bytes, not 4096");
  // An empty style passes and leaves the glyphs as they are; only an unknown word gives false.
  if (!pack::Restyle(bytes, style)) return Fail("the styles are heavy and slanted");
  if (note.size() > 255) return Fail("the note takes at most 255 characters");
  return WriteFile(out, companions::BuildFontProgram(bytes.data(), note));
}

// Goes through the same parser and builder as the saver in MakeFolderMembers, so one description
// file serves both tools.
int PackSaver(const std::string& out, const std::string& description) {
  std::vector<uint8_t> bytes;
  if (!ReadFile(description, bytes)) return Fail(description + ": cannot be read");
  std::string error;
  auto params = tools::ParseSaverDescription(std::string(bytes.begin(), bytes.end()), error);
  if (!params) return Fail(description + ": " + error);
  return WriteFile(out, companions::BuildScreenSaver(*params));
}

// The array follows the order of the files on the command line, and code that uses it by index
// depends on that order. The file names appear only as comments: a 1200-byte font1.exe gives the
// line "1200,  // font1.exe".
int WriteSizes(const std::string& out, const std::vector<std::string>& files) {
  std::string text =
      "// Generated by velk-pack --sizes: the sizes of the companion programs as built.\n"
      "#include <cstdint>\n\nextern const uint32_t ExpectedCompanionSizes[" +
      std::to_string(files.size()) + "] = {\n";
  for (const std::string& f : files) {
    std::error_code ec;
    auto size = std::filesystem::file_size(f, ec);
    // Nothing has been written at this point, so a file that cannot be measured leaves an earlier
    // output as it was.
    if (ec) return Fail(f + ": " + ec.message());
    text += "    " + std::to_string(size) + ",  // " +
            std::filesystem::path(f).filename().string() + "\n";
  }
  text += "};\n";
  return WriteFile(out, std::vector<uint8_t>(text.begin(), text.end()));
}

// Writes three arrays that belong together: the same index gives a file's name, size and CRC-32.
// They are filled in one pass, in the order of the command line, so that they cannot get out of
// step.
int WriteFingerprints(const std::string& out, const std::vector<std::string>& files) {
  if (files.size() != 9) return Fail("--fingerprints takes the nine files the unpacker writes");
  std::string names, sizes, checksums;
  for (const std::string& f : files) {
    std::vector<uint8_t> bytes;
    if (!ReadFile(f, bytes)) return Fail(f + ": cannot be read");
    // Only the last part of the path is kept, because the unpacker's names have no folders.
    std::string name = std::filesystem::path(f).filename().string();
    if (!companions::IsUnpackerMemberName(name))
      return Fail(f + ": not a file the unpacker writes");
    // The name goes into a C++ string literal without escaping, which works because the test above
    // admits only the unpacker's own names.
    names += "    \"" + name + "\",\n";
    sizes += "    " + std::to_string(bytes.size()) + ",  // " + name + "\n";
    checksums +=
        "    " + std::to_string(pc::Crc32(bytes.data(), bytes.size())) + "u,  // " + name + "\n";
  }
  std::string text =
      "// Generated by velk-pack --fingerprints: the files the unpacker writes, as built.\n"
      "#include <cstdint>\n\n"
      "extern const char* const IssueMemberNames[9] = {\n" +
      names +
      "};\n"
      "extern const uint32_t IssueMemberSizes[9] = {\n" +
      sizes +
      "};\n"
      "extern const uint32_t IssueMemberChecksums[9] = {\n" +
      checksums + "};\n";
  return WriteFile(out, std::vector<uint8_t>(text.begin(), text.end()));
}

}  // namespace

// Tells the forms apart by their flags, then by the number of names. OUT is the first name in each
// form, and the status of the command called becomes the exit status.
int main(int argc, char** argv) {
  const command_line::Usage usage{"velk-pack", Help};
  bool font = false, saver = false, sizes = false, fingerprints = false;
  size_t size = 0;
  std::vector<std::string> args;
  CLI::App app;
  CLI::Option* forms[] = {app.add_flag("--font", font), app.add_flag("--saver", saver),
                          app.add_flag("--sizes", sizes),
                          app.add_flag("--fingerprints", fingerprints)};
  CLI::Option* sizeOption = app.add_option("--size", size);
  // Makes the four flags exclude one another, and --size exclude each of them, so "--font --saver"
  // and "--size 111675 --font" are refused in the parse. --size is thus left for the folder form
  // alone.
  for (CLI::Option* form : forms) {
    sizeOption->excludes(form);
    for (CLI::Option* other : forms)
      if (other != form) form->excludes(other);
  }
  // One list takes all the names, since how many are right depends on the form; the counts are
  // tested below.
  app.add_option("ARGS", args);
  command_line::ParseOrExit(app, argc, argv, usage);
  // The statements after a call of this index `args` straight away, so they depend on Refuse
  // ending the program instead of returning.
  auto wrong = [&] { command_line::Refuse(usage, "these names are not what it takes"); };
  // The directory walk in PackFolder can throw, as can running out of memory; the handler turns
  // that into a message and status 1.
  try {
    if (font) {
      // Three names mean no style, passed on as an empty one; a fourth name is the style, which
      // PackFont checks.
      if (args.size() == 3) return PackFont(args[0], args[1], args[2], "");
      if (args.size() != 4) wrong();
      return PackFont(args[0], args[1], args[2], args[3]);
    }
    if (saver) {
      if (args.size() != 2) wrong();
      return PackSaver(args[0], args[1]);
    }
    if (fingerprints || sizes) {
      // At least one file must follow OUT. WriteFingerprints goes further and wants exactly nine.
      if (args.size() < 2) wrong();
      std::vector<std::string> files(args.begin() + 1, args.end());
      // The two flags exclude each other, so when fingerprints is false, --sizes was given.
      return fingerprints ? WriteFingerprints(args[0], files) : WriteSizes(args[0], files);
    }
    // Without a form flag the names are OUT.exe and FOLDER.
    if (args.size() != 2) wrong();
    return PackFolder(args[0], args[1], size);
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
}
