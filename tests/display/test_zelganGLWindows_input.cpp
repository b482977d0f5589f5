/* Input events of real windows: keys and clicks injected through the X
 * server with xdotool, close requests sent as a window manager would. */
#include <array>
#include <cstdlib>

#include "displaySupport.h"

using namespace display;
using harness::Array;
using harness::scalar;

namespace {

const double kKeyA = 65, kLeftShift = 340, kEscape = 256, kShiftBit = 1;
const double kLeftButton = 0, kRightButton = 1, kFocus = 8;

/* The focus events of these rows: window, action (1 gained, 0 lost). */
std::vector<std::array<double, 2>> focusRows(const std::vector<std::vector<double>> &rows) {
    std::vector<std::array<double, 2>> focus;
    for (const std::vector<double> &e : rows)
        if (e[EVENT_KIND] == kFocus) focus.push_back({e[EVENT_WINDOW], e[EVENT_ACTION]});
    return focus;
}

/* Two windows side by side at the top of the screen; the pointer rests in
 * the first.  Each window takes the focus as it opens (there is no window
 * manager): those events, gathered in `opening`, end with the second's gain. */
class Input : public ::testing::Test {
protected:
    void SetUp() override {
        renderer.open({{{0, 0, kWidth, kHeight, 0}}, {{300, 0, kWidth, kHeight, 0}}});
        for (int round = 0; (opening.empty() || opening.back() != std::vector<double>{2, kFocus, 0, 1}) &&
                            !waitedTooLong(round);
             ++round)
            for (const std::vector<double> &e : renderer.drawAll().events)
                opening.push_back({e[EVENT_WINDOW], e[EVENT_KIND], e[EVENT_CODE], e[EVENT_ACTION]});
        xdotool("mousemove 40 30");
        ASSERT_EQ(std::system("xset r rate 200 50"), 0);
    }
    Renderer renderer;
    std::vector<std::vector<double>> opening;
};

/* A window gaining or losing the focus is a row [window 8 0 action 0 time];
 * the latest-event outputs do not change for it. */
TEST_F(Input, FocusGainedAndLostAreEventRows) {
    const std::vector<std::vector<double>> opened = {
        {1, kFocus, 0, 1}, {1, kFocus, 0, 0}, {2, kFocus, 0, 1}};
    EXPECT_EQ(opening, opened);
    const double before = clockNow();
    xdotool("search --classname zelgan-window-1 windowfocus --sync");
    std::vector<std::vector<double>> rows;
    Events latest{-1, -1, -1, -1, -1, -1};
    for (int round = 0; rows.size() < 2 && !waitedTooLong(round); ++round) {
        FullFrame f = renderer.drawAll();
        rows.insert(rows.end(), f.events.begin(), f.events.end());
        mergeEvents(latest, f.latest);
    }
    EXPECT_EQ(focusRows(rows), (std::vector<std::array<double, 2>>{{2, 0}, {1, 1}}));
    ASSERT_EQ(rows.size(), 2u);
    for (const std::vector<double> &e : rows) {
        EXPECT_EQ((std::vector<double>{e[EVENT_CODE], e[EVENT_MODIFIERS]}), (std::vector<double>{0, 0}));
        EXPECT_LE(before, e[EVENT_TIME]);
    }
    EXPECT_EQ((std::vector<double>{latest.keyPressed, latest.keyReleased, latest.buttonPressed,
                                   latest.buttonReleased, latest.modifiers, latest.activeWindow}),
              std::vector<double>(6, -1));
}

TEST_F(Input, NoEventGivesMinusOneAndTheCursorPositionInTheDrawnWindow) {
    auto r = renderer.draw(Scene{}, 2);
    ASSERT_FALSE(r.raised) << r.message;
    ASSERT_EQ(r.outputs.size(), 7u);
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(harness::doubleValues(r.outputs[k].get()), std::vector<double>{-1}) << "output " << k + 1;
    EXPECT_EQ(harness::dims(r.outputs[6].get()), (std::vector<int>{1, 2}));
    EXPECT_EQ(harness::doubleValues(r.outputs[6].get()), (std::vector<double>{40 - 300, 30}));
}

TEST_F(Input, KeyPressAndReleaseAreBothReportedOnceThenCleared) {
    xdotool("key a");
    Events e = renderer.waitFor([](const Events &e) { return e.keyReleased != -1; });
    EXPECT_EQ(e.keyPressed, kKeyA);
    EXPECT_EQ(e.keyReleased, kKeyA);
    EXPECT_EQ(e.modifiers, 0);
    EXPECT_EQ(e.buttonPressed, -1);
    EXPECT_EQ(e.activeWindow, -1) << "key events leave activeWindow";
    Events after = renderer.drawEvents();
    EXPECT_EQ(after.keyPressed, -1);
    EXPECT_EQ(after.keyReleased, -1);
    EXPECT_EQ(after.modifiers, -1);
}

TEST_F(Input, ModifiersAreTheStateBeforeEachEventAsTheSystemReportsIt) {
    xdotool("keydown shift keydown a keyup a keyup shift");
    Events e = renderer.waitFor([](const Events &e) { return e.keyReleased == kLeftShift; });
    EXPECT_EQ(e.keyPressed, kKeyA);
    EXPECT_EQ(e.modifiers, kShiftBit) << "the release of Shift, Shift held before it";

    xdotool("keydown shift");
    e = renderer.waitFor([](const Events &e) { return e.keyPressed != -1; });
    EXPECT_EQ(e.keyPressed, kLeftShift);
    EXPECT_EQ(e.modifiers, 0) << "Shift alone: nothing held before it";
    xdotool("keyup shift");
    e = renderer.waitFor([](const Events &e) { return e.keyReleased != -1; });
    EXPECT_EQ(e.keyReleased, kLeftShift);
    EXPECT_EQ(e.modifiers, kShiftBit);
}

TEST_F(Input, HeldKeyRepeatsAreIgnored) {
    xdotool("keydown a");
    Events e = renderer.waitFor([](const Events &e) { return e.keyPressed != -1; });
    EXPECT_EQ(e.keyPressed, kKeyA);
    /* held past the server's repeat delay of 200 ms, at 50 repeats a second */
    xdotool("sleep 0.6 keyup a");
    e = renderer.waitFor([](const Events &e) { return e.keyReleased != -1; });
    EXPECT_EQ(e.keyPressed, -1) << "a repeat was reported as a press";
    EXPECT_EQ(e.keyReleased, kKeyA);
}

TEST_F(Input, ClickInTheSecondWindowGivesItsSlotAndKeysLeaveIt) {
    xdotool("mousemove 350 50 click 3 key a");
    Events e = renderer.waitFor([](const Events &e) { return e.keyReleased != -1; });
    EXPECT_EQ(e.buttonPressed, kRightButton);
    EXPECT_EQ(e.buttonReleased, kRightButton);
    EXPECT_EQ(e.activeWindow, 1);
    EXPECT_EQ(e.keyPressed, kKeyA);

    xdotool("mousemove 20 20 click 1");
    e = renderer.waitFor([](const Events &e) { return e.buttonReleased != -1; }, 2);
    EXPECT_EQ(e.buttonPressed, kLeftButton);
    EXPECT_EQ(e.activeWindow, 0) << "clicked in window 1 while drawing window 2";
    EXPECT_EQ(e.keyPressed, -1);
    EXPECT_EQ(e.modifiers, 0);
}

TEST_F(Input, CloseRequestOnAnyWindowGives256FromThenOn) {
    sendCloseRequest(350, 50);
    Events e = renderer.waitFor([](const Events &e) { return e.keyPressed != -1; });
    EXPECT_EQ(e.keyPressed, kEscape) << "window 2 asked to close while drawing window 1";
    xdotool("key a");
    e = renderer.waitFor([](const Events &e) { return e.keyReleased != -1; });
    EXPECT_EQ(e.keyPressed, kEscape) << "a key pressed after the request";
    EXPECT_EQ(renderer.drawEvents(2).keyPressed, kEscape);
}

TEST_F(Input, StateIsClearedWhateverTheOutputsAskedFor) {
    xdotool("keydown a");
    for (int round = 0; round < 200; ++round) {
        auto r = renderer.draw(Scene{}, 1, 0); /* one slot, as a call without outputs has */
        ASSERT_FALSE(r.raised);
        ASSERT_EQ(r.outputs.size(), 1u);
        if (mxGetPr(r.outputs[0].get())[0] == kKeyA) break;
        waitedTooLong(round);
    }
    Events e = renderer.drawEvents();
    EXPECT_EQ(e.keyPressed, -1) << "the press was reported before";
    EXPECT_EQ(e.modifiers, -1) << "the press's modifiers went with it";
    xdotool("keyup a");
    e = renderer.waitFor([](const Events &e) { return e.keyReleased != -1; });
    EXPECT_EQ(e.keyPressed, -1);
    EXPECT_EQ(e.keyReleased, kKeyA);
}

TEST_F(Input, EventsDuringSettingsWaitForTheNextFrame) {
    xdotool("click 1");
    Array mode = scalar(3.5);
    for (int round = 0; round < 50; ++round) {
        ASSERT_FALSE(renderer.command(3, {mode.get()}).raised);
        waitedTooLong(round);
    }
    Events e = renderer.drawEvents();
    EXPECT_EQ(e.buttonReleased, kLeftButton);
    EXPECT_EQ(e.activeWindow, 0);
}

/* Five presses and releases between two frames: the keys go to the window
 * with the keyboard focus (the last opened, without a window manager), the
 * clicks to the window under the pointer, the first to window 1. */
TEST_F(Input, EveryPressAndReleaseComesBackInOrderWithItsWindowAndTime) {
    EXPECT_EQ(renderer.drawAll().events.size(), 0u) << "no event yet";
    const double before = clockNow();
    xdotool("key a key b click 1 mousemove 350 50 click 3 key c");
    std::vector<std::vector<double>> rows;
    Events latest{-1, -1, -1, -1, -1, -1};
    double after = before;
    for (int round = 0; rows.size() < 10 && !waitedTooLong(round); ++round) {
        FullFrame f = renderer.drawAll();
        after = clockNow();
        rows.insert(rows.end(), f.events.begin(), f.events.end());
        mergeEvents(latest, f.latest);
    }
    const double kKeyB = 66, kKeyC = 67, kKey = 1, kButton = 2;
    const std::vector<std::array<double, 4>> expected = {
        {2, kKey, kKeyA, 1},           {2, kKey, kKeyA, 0},
        {2, kKey, kKeyB, 1},           {2, kKey, kKeyB, 0},
        {1, kButton, kLeftButton, 1},  {1, kButton, kLeftButton, 0},
        {2, kButton, kRightButton, 1}, {2, kButton, kRightButton, 0},
        {2, kKey, kKeyC, 1},           {2, kKey, kKeyC, 0}};
    ASSERT_EQ(rows.size(), expected.size());
    double previous = before;
    for (size_t k = 0; k < rows.size(); ++k) {
        const std::vector<double> &e = rows[k];
        EXPECT_EQ((std::array<double, 4>{e[EVENT_WINDOW], e[EVENT_KIND], e[EVENT_CODE], e[EVENT_ACTION]}),
                  expected[k])
            << "event " << k + 1;
        EXPECT_EQ(e[EVENT_MODIFIERS], 0) << "event " << k + 1;
        EXPECT_LE(previous, e[EVENT_TIME]) << "event " << k + 1 << " delivered before the one ahead";
        previous = e[EVENT_TIME];
    }
    EXPECT_LE(previous, after);
    EXPECT_EQ(latest.keyPressed, kKeyC);
    EXPECT_EQ(latest.keyReleased, kKeyC);
    EXPECT_EQ(latest.buttonPressed, kRightButton);
    EXPECT_EQ(latest.buttonReleased, kRightButton);
    EXPECT_EQ(latest.modifiers, 0);
    EXPECT_EQ(latest.activeWindow, 1);
}

/* A frame drawn with fewer outputs clears the events too; a held key is one
 * press and one release, with its modifiers. */
TEST_F(Input, EventsAreClearedWhateverTheOutputsAndRepeatsAreNone) {
    xdotool("keydown shift keydown a");
    for (int round = 0; round < 200; ++round) {
        auto r = renderer.draw(Scene{}, 1, 1);
        ASSERT_FALSE(r.raised);
        if (mxGetPr(r.outputs[0].get())[0] == kKeyA) break;
        waitedTooLong(round);
    }
    xdotool("sleep 0.6 keyup a keyup shift"); /* past the repeat delay of 200 ms */
    std::vector<std::vector<double>> rows;
    for (int round = 0; rows.size() < 2 && !waitedTooLong(round); ++round) {
        FullFrame f = renderer.drawAll();
        rows.insert(rows.end(), f.events.begin(), f.events.end());
    }
    ASSERT_EQ(rows.size(), 2u) << "a repeat, or a press reported before, came back";
    EXPECT_EQ((std::vector<double>{rows[0][EVENT_CODE], rows[0][EVENT_ACTION], rows[0][EVENT_MODIFIERS]}),
              (std::vector<double>{kKeyA, 0, kShiftBit}));
    EXPECT_EQ((std::vector<double>{rows[1][EVENT_CODE], rows[1][EVENT_ACTION], rows[1][EVENT_MODIFIERS]}),
              (std::vector<double>{kLeftShift, 0, kShiftBit}));
}

/* Events beyond the 100000 kept between two frames are counted in a last row
 * [0 0 n 0 0 t].  Settings take events from the system without reporting
 * them, so that all of them wait for one frame. */
TEST_F(Input, EventsBeyondTheStoreAreCountedInALastRow) {
    const int sent = 100010, kept = 100000;
    const double before = clockNow();
    sendButtonEvents(40, 30, sent);
    Array mode = scalar(3.5);
    for (int k = 0; k < 5000; ++k) ASSERT_FALSE(renderer.command(3, {mode.get()}).raised);
    FullFrame f = renderer.drawAll();
    ASSERT_EQ(f.events.size(), static_cast<size_t>(kept + 1));
    EXPECT_EQ(f.events[0], (std::vector<double>{1, 2, kLeftButton, 1, 0, f.events[0][EVENT_TIME]}));
    EXPECT_EQ(f.events[kept - 1][EVENT_ACTION], 0) << "the last kept, a release";
    const std::vector<double> &dropped = f.events[kept];
    EXPECT_EQ((std::vector<double>{dropped[EVENT_WINDOW], dropped[EVENT_KIND], dropped[EVENT_ACTION],
                                   dropped[EVENT_MODIFIERS]}),
              (std::vector<double>{0, 0, 0, 0}));
    EXPECT_LE(f.events[kept - 1][EVENT_TIME], dropped[EVENT_TIME]);
    EXPECT_LE(before, f.events[0][EVENT_TIME]);
    /* any the settings left behind come with the next frames */
    double delivered = kept + dropped[EVENT_CODE];
    for (int round = 0; delivered < sent && !waitedTooLong(round); ++round)
        delivered += renderer.drawAll().events.size();
    EXPECT_EQ(delivered, sent);
    EXPECT_EQ(renderer.drawAll().events.size(), 0u) << "the count went with its frame";
}

}  // namespace
