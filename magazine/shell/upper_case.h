#pragma once
// Upper-casing of texts: a to z only.
#include <string>
std::string UpperCase(const std::string& text);
