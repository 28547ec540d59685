#include "runtime/keyboard.h"

#include "runtime/bound_machine.h"

namespace runtime {
namespace {
constexpr uint16_t kEscWord = 0x011B;
}  // namespace

uint16_t ReadKey() {
  Pc().waitKey();
  if (Pc().keyboard.empty()) return kEscWord;
  return Pc().keyboard.pop();
}
bool KeyAvailable() {
  return Pc().keyWaiting();
}
void FlushKeyBuffer() {
  Pc().keyboard.flush();
}

}  // namespace runtime
