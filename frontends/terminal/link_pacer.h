#pragma once
// Frames paced to what the link to the terminal carries. Each batch of output is followed by a
// status request (ESC [ 5 n), which the terminal answers once it has taken everything before it;
// the answers measure the link's rate, in bytes the terminal really took a second. Paints wait
// while two batches are unanswered and each sends at most a twentieth of a second's worth, so a
// key's frame never queues behind more than a tenth of a second of stale ones; the frames that
// answer a key go out in larger pieces, without waiting for the answers. A terminal that never
// answers is paced by the output queue alone.
#include <cstddef>
#include <cstdint>
#include <deque>

namespace frontends {

class LinkPacer {
 public:
  static constexpr char kRequest[] = "\x1b[5n";
  static constexpr int kInFlight = 2, kUrgentInFlight = 4;
  static constexpr size_t kLeastBudget = 300;
  static constexpr uint64_t kBudgetUs = 50000, kUrgentBudgetUs = 250000;

  // Whether a paint may be sent now (`queued`: output not yet taken by the terminal; `urgent`:
  // the paint answers a key).
  bool mayPaint(uint64_t nowUs, size_t queued, bool urgent = false);
  // The most bytes the next paint should send; 0 for no limit (the rate is not known yet).
  size_t budget(bool urgent = false) const;
  // A paint of `bytes` went out at `nowUs`; true when a request should follow it.
  bool sent(size_t bytes, uint64_t nowUs);
  // The terminal answered a request.
  void answered(uint64_t nowUs);
  // Bytes a second, as measured; 0 while unknown.
  double rate() const { return rate_; }
  bool answers() const { return answering_; }

 private:
  struct Batch {
    size_t bytes;
    uint64_t sentUs;
  };
  std::deque<Batch> waiting_;
  double rate_ = 0;
  uint64_t lastAnswerUs_ = 0;
  bool answering_ = true;  // until the terminal shows it does not
  bool everAnswered_ = false;
  int timeouts_ = 0;
  int unanswered_ = 0;  // requests given up on whose answers may still come
};

}  // namespace frontends
