#pragma once
// Pictures in VESA mode 101h.
#include <string>
void ShowPicture(const std::string& name);
