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
  // What answers a key goes in larger pieces, and does not wait for the answers.
  EXPECT_EQ(p.budget(true), 3000u);
  p.sent(600, 800000);
  p.sent(600, 800001);
  EXPECT_FALSE(p.mayPaint(800002, 0));
  EXPECT_TRUE(p.mayPaint(800002, 0, true));
}

TEST(LinkPacer, ATerminalThatNeverAnswersIsPacedByTheQueueAlone) {
  LinkPacer p;
  p.sent(100, 0);
  p.sent(100, 1000);
  EXPECT_FALSE(p.mayPaint(500000, 0));
  EXPECT_TRUE(p.mayPaint(1200000, 0));  // the first request given up on
  p.sent(100, 1200000);
  p.sent(100, 1200001);
  EXPECT_TRUE(p.mayPaint(2400000, 0));  // the second: the terminal does not answer
  EXPECT_FALSE(p.answers());
  EXPECT_FALSE(p.sent(100, 2400000));  // no more requests
  EXPECT_TRUE(p.mayPaint(2400001, 0));
  EXPECT_FALSE(p.mayPaint(2400001, 1));
  p.answered(2300000);  // a late answer to a request given up on changes nothing
  EXPECT_EQ(p.rate(), 0);
}

TEST(LinkPacer, ASlowLinkKeepsItsAnswersAndALateAnswerIsNotTakenForTheNext) {
  LinkPacer p;
  // 4,000 bytes at 1,200 bytes a second: the answer comes after 3.3 s, still in time.
  p.sent(4000, 0);
  p.sent(300, 10);
  EXPECT_FALSE(p.mayPaint(3300000, 0));  // both still in flight
  p.answered(3340000);
  p.answered(3600000);
  EXPECT_NEAR(p.rate(), 1200, 30);
  EXPECT_TRUE(p.answers());
  // A request given up on: its late answer is not the next one's.
  p.sent(300, 4000000);
  EXPECT_TRUE(p.mayPaint(8400000, 0));
  p.sent(300, 8400000);
  p.answered(8500000);  // the late one
  p.sent(300, 8500000);
  EXPECT_FALSE(p.mayPaint(8500001, 0));  // both later requests still wait for their answers
}
