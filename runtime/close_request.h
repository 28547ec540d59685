#pragma once
// What a wait throws once the reader's side has asked the program to end (window closed, signal,
// key script used up): the program catches it at its top and ends as Esc would.
#include "pc/front_end.h"

namespace runtime {
using CloseRequest = pc::CloseRequest;
}  // namespace runtime
