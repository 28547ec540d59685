#include "frontends/terminal/link_pacer.h"

#include <gtest/gtest.h>

using frontends::LinkPacer;

TEST(LinkPacer, AnswersMeasureTheRateAndBoundWhatIsInFlight) {
  LinkPacer p;
  EXPECT_TRUE(p.mayPaint(0, 0));
  EXPECT_EQ(p.budget(), 0u);  // no limit until the link is measured
  // A link of 12,000 bytes a second: 6,000 bytes take half a second, then 3,000 a quarter.
  ASSERT_TRUE(p.sent(6000 - 4, 0));
  EXPECT_TRUE(p.mayPaint(1000, 0));
  ASSERT_TRUE(p.sent(3000 - 4, 1000));
  EXPECT_FALSE(p.mayPaint(2000, 0));  // two batches unanswered
  p.answered(500000);
  EXPECT_NEAR(p.rate(), 12000, 100);
  EXPECT_TRUE(p.mayPaint(500000, 0));
  EXPECT_FALSE(p.mayPaint(500000, 10));  // output still waiting here: nothing painted
  p.answered(750000);                    // timed from the answer before it, not from its sending
  EXPECT_NEAR(p.rate(), 12000, 100);
  EXPECT_EQ(p.budget(), 600u);  // a twentieth of a second's worth
}

TEST(LinkPacer, ATerminalThatNeverAnswersIsPacedByTheQueueAlone) {
  LinkPacer p;
  p.sent(100, 0);
  p.sent(100, 1000);
  EXPECT_FALSE(p.mayPaint(500000, 0));
  EXPECT_TRUE(p.mayPaint(1100000, 0));  // the first request given up on
  p.sent(100, 1100000);
  p.sent(100, 1100001);
  EXPECT_TRUE(p.mayPaint(2200000, 0));  // the second: the terminal does not answer
  EXPECT_FALSE(p.answers());
  EXPECT_FALSE(p.sent(100, 2200000));  // no more requests
  EXPECT_TRUE(p.mayPaint(2200001, 0));
  EXPECT_FALSE(p.mayPaint(2200001, 1));
  p.answered(2300000);  // a late answer to a request given up on changes nothing
  EXPECT_EQ(p.rate(), 0);
}
