/* zelganBoard's refused calls and the ports it cannot use; the board itself
 * is tested in its simulator (simulator/). */
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#if !defined(_WIN32)
#include <fcntl.h>
#include <pty.h>
#include <sys/file.h>
#include <termios.h>
#include <unistd.h>
#endif

#include "harness.h"

using namespace harness;

namespace {

/* A port's name as the double codes of its characters, which our own host
 * passes where Octave and MATLAB pass a char row. */
Array portCodes(const std::string &name) {
    // Each char converts to one double, so "COM250" becomes a 1 x 6 row. Names here keep to ASCII,
    // since a byte above 127 would turn into a negative code where char is signed.
    std::vector<double> codes(name.begin(), name.end());
    return doubles({1, (int)codes.size()}, codes);
}

// One call that must fail, with the error id and a piece of the message it must carry. It owns its
// input arrays, which keeps them alive until the loop at the end of the test passes their bare
// pointers to the module.
struct Refusal {
    std::vector<Array> inputs;
    const char *id;
    const char *fragment;
};

// The cases are gathered first and called in one loop. No board is ever open in this test, so the
// cases do not depend on each other's order.
TEST(Board, RefusesCallsOutsideItsContract) {
    ModuleUnderTest board("zelganBoard");
    std::vector<Refusal> cases;
    auto add = [&](std::vector<Array> inputs, const char *id, const char *fragment) {
        cases.push_back(Refusal{std::move(inputs), id, fragment});
    };
    std::vector<Array> none;
    add(std::move(none), "zelganBoard:arguments", "zelganBoard(command, ...)");
    {
        // The value 1 would be a valid command, so only the int32 class is left to be refused.
        std::vector<Array> in;
        in.push_back(int32s({1, 1}, {1}));
        add(std::move(in), "zelganBoard:class", "command");
    }
    {
        // Right class but no element, so the shape must be checked before the command's value is
        // read.
        std::vector<Array> in;
        in.push_back(doubles({0, 0}));
        add(std::move(in), "zelganBoard:shape", "command");
    }
    // -1 and 6 lie just outside the range on either side. NaN is tried because it compares false
    // with both bounds, so a check for "below 0 or above 5" alone would let it through.
    for (double command : {-1.0, 6.0, (double)NAN}) {
        std::vector<Array> in;
        in.push_back(scalar(command));
        add(std::move(in), "zelganBoard:value", "0 to 5");
    }
    {
        std::vector<Array> in;
        in.push_back(scalar(0));
        in.push_back(portCodes("/dev/null"));
        add(std::move(in), "zelganBoard:arguments", "zelganBoard(0, port, baudRate)");
    }
    struct OpenCase {
        // The port is a function that the loop below calls once per case, so the table itself
        // holds no arrays.
        std::function<Array()> port;
        double rate;
        const char *id;
        const char *fragment;
    };
    // Each row breaks one argument and keeps the other well-formed: bad ports go with the rate
    // 1e6, bad rates with a readable name. A code of 0 would end a C string early, 65.5 lies
    // between two characters and 256 is one past the largest byte.
    const OpenCase opens[] = {
        {[] { return int32s({1, 3}, {65, 66, 67}); }, 1e6, "zelganBoard:class", "port"},
        {[] { return doubles({1, 0}); }, 1e6, "zelganBoard:shape", "1 to 255 characters"},
        {[] { return doubles({2, 2}, {65, 66, 67, 68}); }, 1e6, "zelganBoard:shape", "one row"},
        {[] { return doubles({1, 300}, std::vector<double>(300, 65)); }, 1e6, "zelganBoard:shape", "255"},
        {[] { return doubles({1, 2}, {65, 0}); }, 1e6, "zelganBoard:value", "codes 1 to 255"},
        {[] { return doubles({1, 2}, {65, 65.5}); }, 1e6, "zelganBoard:value", "codes 1 to 255"},
        {[] { return doubles({1, 2}, {65, 256}); }, 1e6, "zelganBoard:value", "codes 1 to 255"},
        {[] { return portCodes("/dev/null"); }, 0, "zelganBoard:value", "baudRate"},
        {[] { return portCodes("/dev/null"); }, 1e6 + 0.5, "zelganBoard:value", "baudRate"},
        {[] { return portCodes("/dev/null"); }, NAN, "zelganBoard:value", "baudRate"},
    };
    for (const OpenCase &c : opens) {
        std::vector<Array> in;
        in.push_back(scalar(0));
        in.push_back(c.port());
        in.push_back(scalar(c.rate));
        add(std::move(in), c.id, c.fragment);
    }
    // The meaning of amount follows the command: a length in seconds for 3, a level of 0 or 1 for
    // 4.
    struct OutputCase {
        double command, line, amount;
        const char *fragment;
    };
    const OutputCase outputs[] = {
        {3, 1, 0.01, "4 (valve) or 5 (sync)"}, {3, 6, 0.01, "4 (valve) or 5 (sync)"},
        {3, 4.5, 0.01, "4 (valve) or 5 (sync)"}, {3, 4, 1e-5, "seconds"},
        {3, 4, 2001, "seconds"},                 {3, 5, NAN, "seconds"},
        {4, 3, 1, "4 (valve) or 5 (sync)"},      {4, 4, 0.5, "0 (low) or 1 (high)"},
        {4, 5, 2, "0 (low) or 1 (high)"},
    };
    for (const OutputCase &c : outputs) {
        std::vector<Array> in;
        in.push_back(scalar(c.command));
        in.push_back(scalar(c.line));
        in.push_back(scalar(c.amount));
        add(std::move(in), "zelganBoard:value", c.fragment);
    }
    /* well-formed commands without a board */
    for (double command : {1.0, 5.0}) {
        // Commands 1 and 5 are complete without further arguments, so the only thing left to
        // refuse is the missing board.
        std::vector<Array> in;
        in.push_back(scalar(command));
        add(std::move(in), "zelganBoard:closed", "no board is open");
    }
    for (double command : {3.0, 4.0}) {
        std::vector<Array> in;
        in.push_back(scalar(command));
        in.push_back(scalar(4));
        in.push_back(scalar(1));
        add(std::move(in), "zelganBoard:closed", "no board is open");
    }
    // Three outputs are asked for in every call, whatever the command, and the expected error must
    // still be the one about the inputs.
    for (const Refusal &c : cases) {
        std::vector<const mxArray *> inputs;
        for (const Array &a : c.inputs) inputs.push_back(a.get());
        EXPECT_TRUE(raised(board.call(3, inputs), c.id, c.fragment)) << c.id << " " << c.fragment;
    }
    /* closing without a board does nothing */
    Array close = scalar(2);
    EXPECT_FALSE(board.call(0, {close.get()}).raised);
}

// These names pass the argument checks, so the failure comes from the port itself. The expected
// fragment is the port's name, because the message must tell the user which port failed.
TEST(Board, PortsItCannotUseAreNamedErrors) {
    ModuleUnderTest board("zelganBoard");
    Array open = scalar(0), rate = scalar(1e6);
#if defined(_WIN32)
    const char *absent = "COM250", *notSerial = "NUL";
#else
    // The first name does not exist, while /dev/null exists but is no terminal, so two different
    // causes must lead to the same id.
    const char *absent = "/dev/zelgan-no-such-port", *notSerial = "/dev/null";
#endif
    Array missing = portCodes(absent), other = portCodes(notSerial);
    EXPECT_TRUE(raised(board.call(0, {open.get(), missing.get(), rate.get()}), "zelganBoard:port", absent));
    EXPECT_TRUE(raised(board.call(0, {open.get(), other.get(), rate.get()}), "zelganBoard:port", notSerial));
}

#if !defined(_WIN32)
/* A pseudo-terminal nobody answers on, and one another program holds. */
TEST(Board, SilentAndHeldPortsAreNamedErrors) {
    // The test keeps both ends open to the end, so the port exists throughout. openpty is not told
    // the size of name, which therefore has to be ample for a path such as /dev/pts/12.
    int master, slave;
    char name[128];
    ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
    ModuleUnderTest board("zelganBoard");
    Array open = scalar(0), rate = scalar(1e6), port = portCodes(name);
    // Nothing is ever written to the master end, so the port can be used but the wait for an
    // answer ends in a device error rather than a port error.
    EXPECT_TRUE(raised(board.call(0, {open.get(), port.get(), rate.get()}), "zelganBoard:device",
                       std::string("no board answers on ") + name));
    // LOCK_NB makes a conflict fail at once instead of blocking the test. A flock belongs to the
    // open file, so this also shows that the refused open above left no such lock behind.
    ASSERT_EQ(flock(slave, LOCK_EX | LOCK_NB), 0);
    EXPECT_TRUE(raised(board.call(0, {open.get(), port.get(), rate.get()}), "zelganBoard:port",
                       "another program holds it"));
    close(slave);
    close(master);
}
#endif

/* A board on the port ZELGAN_BOARD_PORT names, where one is given: the
 * firmware in boardSimulator (simulator/), which turns the encoder 400 steps
 * each time the valve opens.  Under Wine the port is a COM port mapped onto
 * the simulator's pseudo-terminal (wineBoard.sh), so that the module's
 * Windows serial code meets the firmware end to end. */
TEST(Board, AGivenBoardAnswersAPulse) {
    const char *name = std::getenv("ZELGAN_BOARD_PORT");
    if (name == nullptr) GTEST_SKIP() << "ZELGAN_BOARD_PORT names no board";
    ModuleUnderTest board("zelganBoard");
    Array open = scalar(0), port = portCodes(name), rate = scalar(1e6), read = scalar(1);
    auto opened = board.call(0, {open.get(), port.get(), rate.get()});
    ASSERT_FALSE(opened.raised) << opened.message;
    // positions grows with every read, whereas status keeps only the latest one.
    std::vector<double> positions, status;
    size_t valveEdges = 0;
    // Reads what has come since the last call. A failed ASSERT returns from the lambda only, not
    // from the test.
    auto take = [&]() {
        auto r = board.call(3, {read.get()});
        ASSERT_FALSE(r.raised) << r.message;
        status = doubleValues(r.outputs[2].get());
        const std::vector<double> s = doubleValues(r.outputs[0].get());
        // Columns are stored one after the other, so the second half of this two-column matrix is
        // the positions: of 20 values, those at 10 to 19.
        positions.insert(positions.end(), s.begin() + s.size() / 2, s.end());
        const std::vector<double> e = doubleValues(r.outputs[1].get());
        const size_t m = e.size() / 3;
        // Three columns of m rows each; the second, from e[m] on, holds the line number, and 4 is
        // the valve. With m = 2 the loop looks at e[2] and e[3].
        for (size_t j = 0; j < m; ++j) valveEdges += e[m + j] == 4;
    };
    // A read before the pulse gives the position that the 400 steps are counted from.
    take();
    ASSERT_FALSE(positions.empty());
    const double start = positions.back();
    Array pulse = scalar(3), valve = scalar(4), length = scalar(0.01);
    auto sent = board.call(1, {pulse.get(), valve.get(), length.get()});
    ASSERT_FALSE(sent.raised) << sent.message;
    // Waits for both signs of the pulse, since the steps and the edges may arrive in different
    // reads. It stops as soon as both are there and gives up after 300 rounds, at least 3 s.
    for (int k = 0; k < 300 && (positions.back() < start + 400 || valveEdges < 2); ++k) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        take();
    }
    // Equality also catches a second pulse or extra steps, which the loop's condition would let
    // pass.
    EXPECT_EQ(positions.back(), start + 400);
    EXPECT_EQ(valveEdges, 2u);
    /* no frame lost, no byte changed on the way */
    EXPECT_EQ(status[2], 0);
    EXPECT_EQ(status[3], 0);
    Array close = scalar(2);
    EXPECT_FALSE(board.call(0, {close.get()}).raised);
}

}  // namespace
