#pragma once
// The keyboard lights of a Linux virtual console (KDSETLED); nothing elsewhere.
#include <cstdint>

namespace frontends {

class ConsoleLeds {
 public:
  ConsoleLeds();
  ~ConsoleLeds();
  ConsoleLeds(const ConsoleLeds&) = delete;
  ConsoleLeds& operator=(const ConsoleLeds&) = delete;
  void show(uint8_t mask);  // Scroll 1, Num 2, Caps 4
  void restore();

 private:
  bool available_ = false;
  bool touched_ = false;
  uint8_t shown_ = 0xFF;
};

}  // namespace frontends
