#pragma once
// A terminal's input turned into keys as the PC BIOS delivers them: the escape sequences of xterm,
// VT220 and the Linux console, Alt as ESC and a letter or as the meta bit, and a lone Esc told
// apart from the start of a sequence by a short time-out.
#include <cstdint>
#include <deque>
#include <string>

namespace frontends {

class TerminalKeyParser {
 public:
  static constexpr uint64_t kEscapeTimeoutUs = 50000;

  // Bytes as they arrive, at the given time.
  void feed(const uint8_t* bytes, size_t n, uint64_t nowUs);
  // Resolves a pending lone Esc once its time-out has passed.
  void tick(uint64_t nowUs);
  // When the pending Esc (if any) becomes a key; 0 when nothing is pending.
  uint64_t deadlineUs() const { return pending_.empty() ? 0 : pendingSince_ + kEscapeTimeoutUs; }
  bool hasKey() const { return !keys_.empty(); }
  uint16_t takeKey();
  // Status reports (ESC [ n n) that came in since the last call: answers to the front end's
  // requests, no keys.
  int takeAnswers();

 private:
  // Turns the pending bytes into keys; `final` when no more of a sequence will come.
  void parse(bool final);
  // The steps of parse(), each for what the first pending byte starts: the bytes used, or 0 when
  // more are needed.
  size_t takeEscape(bool final);
  size_t takeHighByte(bool final);
  size_t takePlainByte();
  // One complete sequence at the front of pending_: its length, or 0 when more bytes are needed,
  // or -1 when it is not a sequence of ours.
  int sequence(uint16_t& key) const;
  void emit(uint16_t key) { keys_.push_back(key); }
  std::string pending_;
  uint64_t pendingSince_ = 0;
  std::deque<uint16_t> keys_;
  int answers_ = 0;
};

}  // namespace frontends
