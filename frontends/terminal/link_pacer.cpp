#include "frontends/terminal/link_pacer.h"

#include <algorithm>

namespace frontends {

namespace {
// How long an answer may take before the request counts as lost: a second, and longer once the
// terminal is known to answer, and a millisecond for each byte before it (a link as slow as a
// thousand bytes a second still answers in time).
constexpr uint64_t kFirstAnswerUs = 1000000, kAnswerUs = 4000000, kUsPerByte = 1000;
}  // namespace

bool LinkPacer::mayPaint(uint64_t nowUs, size_t queued, bool urgent) {
  if (!waiting_.empty()) {
    const Batch& oldest = waiting_.front();
    uint64_t limit = (everAnswered_ ? kAnswerUs : kFirstAnswerUs) + oldest.bytes * kUsPerByte;
    if (nowUs - oldest.sentUs > limit) {
      // Lost, or a terminal that does not answer: after two such, stop asking. Answers that
      // still come to these are not taken for the later ones.
      unanswered_ += static_cast<int>(waiting_.size());
      waiting_.clear();
      if (!everAnswered_ && ++timeouts_ >= 2) answering_ = false;
    }
  }
  if (queued > 0) return false;
  return !answering_ || static_cast<int>(waiting_.size()) < (urgent ? kUrgentInFlight : kInFlight);
}

size_t LinkPacer::budget(bool urgent) const {
  if (rate_ <= 0) return 0;
  double us = static_cast<double>(urgent ? kUrgentBudgetUs : kBudgetUs);
  return std::max(kLeastBudget, static_cast<size_t>(rate_ * us / 1e6));
}

bool LinkPacer::sent(size_t bytes, uint64_t nowUs) {
  if (!answering_ || bytes == 0) return false;
  waiting_.push_back({bytes + sizeof kRequest - 1, nowUs});
  return true;
}

void LinkPacer::answered(uint64_t nowUs) {
  if (unanswered_ > 0 || waiting_.empty()) {  // the answer to a request given up on
    if (unanswered_ > 0) --unanswered_;
    return;
  }
  Batch b = waiting_.front();
  waiting_.pop_front();
  everAnswered_ = true;
  // The link worked on this batch from when it went out, or from the answer before it when it
  // waited behind that one.
  uint64_t from = std::max(b.sentUs, lastAnswerUs_);
  lastAnswerUs_ = nowUs;
  // Small batches measure the round trip more than the rate.
  if (b.bytes < kLeastBudget || nowUs <= from) return;
  double sample = static_cast<double>(b.bytes) * 1e6 / static_cast<double>(nowUs - from);
  rate_ = rate_ <= 0 ? sample : rate_ * 0.7 + sample * 0.3;
}

}  // namespace frontends
