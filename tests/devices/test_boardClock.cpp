/* The board's clock mapped onto the host's from ping windows (devices/boardClock.h). */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "boardClock.h"

namespace {

/* The host moment of a board moment, for a board whose crystal runs 80 ppm
 * fast and that started 1234.5 s into the host's clock. */
double truth(double board) { return 1234.5 + board / 1.00008; }

/* A ping every 100 ms whose true moment lies anywhere in its window of
 * 0.2 ms, every fourth window held up by up to 5 ms. */
BoardPing pingAt(double board, std::mt19937 &random) {
    std::uniform_real_distribution<double> unit(0, 1);
    const double width = (random() % 4 == 0 ? 5e-3 : 2e-4) * unit(random);
    const double earliest = truth(board) - width * unit(random);
    return BoardPing{board, earliest, earliest + width};
}

TEST(BoardClock, NeedsTwoPingsAtTwoMoments) {
    BoardClock clock;
    boardClockStart(&clock);
    boardClockAdd(&clock, BoardPing{1.0, 10.0, 10.001});
    EXPECT_FALSE(clock.fitted);
    boardClockAdd(&clock, BoardPing{1.0, 10.0, 10.001});
    EXPECT_FALSE(clock.fitted);
    boardClockAdd(&clock, BoardPing{2.0, 11.0, 11.001});
    EXPECT_TRUE(clock.fitted);
    EXPECT_NEAR(boardClockHost(&clock, 3.0), 12.0005, 1e-9);
}

/* Over a session of an hour the mapped times stay within the stated error
 * of the truth, at the pings and up to a ping period past the newest. */
TEST(BoardClock, ErrorBoundsTheTruthAndStaysSmall) {
    for (unsigned seed = 1; seed <= 3; ++seed) {
        std::mt19937 random(seed);
        BoardClock clock;
        boardClockStart(&clock);
        double worst = 0;
        for (int k = 0; k < 36000; ++k) {
            const double board = 0.1 * k;
            boardClockAdd(&clock, pingAt(board, random));
            if (!clock.fitted) continue;
            for (double ahead : {0.0, -0.05, 0.05, 0.1}) {
                const double t = board + ahead;
                const double error = boardClockError(&clock, t);
                ASSERT_LE(std::fabs(boardClockHost(&clock, t) - truth(t)), error)
                    << "seed " << seed << ", ping " << k << ", " << ahead << " s on";
                if (k > 64) worst = std::max(worst, error);
            }
        }
        /* narrow windows rule: the held-up ones are left out */
        EXPECT_LT(worst, 4e-4) << "seed " << seed;
        EXPECT_NEAR(clock.slope, 1 / 1.00008, 2e-5);
    }
}

}  // namespace
