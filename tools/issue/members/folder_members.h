#pragma once
// The files an issue's unpacker carries, made from its content folder as the native build makes
// them: the screen saver from velkzine.saver, the six font programs chosen in fonts.txt, and the
// two pictures of pictures/, all packed into the unpacker that ends the data file.
#include <cstdint>
#include <string>
#include <vector>

#include "companions/unpacker.h"

namespace issue_members {

// Where the system keeps the fonts fonts.txt names: its console fonts (PSF) and its X11 bitmap
// fonts (PCF, the faces written x11/NAME).
struct SystemFonts {
  std::string console = "/usr/share/consolefonts";
  std::string x11 = "/usr/share/fonts/X11/misc";
};

struct FolderMembers {
  // velkzine.exe, font1.exe to font6.exe, intro.gif, memb.gif: the start-up checks' order.
  std::vector<companions::ArchiveMember> files;
  std::vector<uint8_t> unpacker;  // exactly the data file's tail
};

// False with the first fault in `error` (velk-check names them all beforehand).
bool MakeFolderMembers(const std::string& folder, const SystemFonts& system, FolderMembers& members,
                       std::string& error);

}  // namespace issue_members
