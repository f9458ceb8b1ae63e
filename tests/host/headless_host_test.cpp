// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/headless/headless_host.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/program.h"
#include "host/headless/key_script.h"
#include "host/headless/run_headless.h"
#include "pc/api/conio.h"
#include "pc/api/dos.h"
#include "pc/machine.h"
#include "pc/run_stopped.h"
#include "support/test_files.h"
#include "support/test_machine.h"

namespace {

using namespace std::chrono_literals;

// Tests a headless host at three depths. The first drives a HeadlessHost's wait directly, with a
// virtual clock and a machine, and counts the keys that move into the PC's buffer. The second runs
// the whole program twice and compares machine time and output file. The RunHeadless tests pass
// small lambdas to runHeadless and check its exit status, its messages and the screen dump. They
// share a dump path and the captured stderr, so a run has to come before the lines of its dump are
// read.
host::HeadlessOptions dumpingTo(std::string path, std::vector<uint16_t> keys = {}) {
    host::HeadlessOptions options;
    options.keys = std::move(keys);
    options.dumpScreenPath = std::move(path);
    return options;
}

// Wraps round after z, so 40 letters are a to z and then a to n. The tests below spell out the
// expected text from this.
std::vector<uint16_t> letters(int n) {
    std::vector<uint16_t> keys;
    for (int i = 0; i < n; ++i) keys.push_back(static_cast<uint16_t>('a' + i % 26));
    return keys;
}

// Twenty keys against a buffer that holds 15: the totals delivered go 15, 15, 18, 20 as the test
// makes room.
TEST(HeadlessHost, TypesAheadOnlyWhileTheBufferHasRoom) {
    pc::VirtualClock clock;
    host::HeadlessHost host(letters(20));
    pc::Machine machine(test::TestMachine::defaultProfile(), clock, &host);
    const pc::Duration start = clock.now();

    host.wait(machine, start + 1s, pc::WaitReason::KeyRead);
    EXPECT_EQ(machine.keyboard().count(), 15);
    EXPECT_EQ(host.keysDelivered(), 15u);
    EXPECT_EQ(clock.now(), start);  // keys came in: the machine looks before time passes
    EXPECT_TRUE(host.moreInputPossible());

    host.wait(machine, start + 1s, pc::WaitReason::Time);  // full: nothing typed, time passes
    EXPECT_EQ(host.keysDelivered(), 15u);
    EXPECT_EQ(clock.now(), start + 1s);

    // Three keys taken out make room for exactly three more: 15 + 3 = 18 delivered, 2 left in the
    // script.
    for (int i = 0; i < 3; ++i) machine.keyboard().pop();
    host.wait(machine, start + 2s, pc::WaitReason::KeyPoll);
    EXPECT_EQ(machine.keyboard().count(), 15);
    EXPECT_EQ(host.keysDelivered(), 18u);

    for (int i = 0; i < 15; ++i) machine.keyboard().pop();
    host.wait(machine, start + 3s, pc::WaitReason::KeyPoll);
    EXPECT_EQ(host.keysDelivered(), 20u);
    EXPECT_FALSE(host.moreInputPossible());
    // The keys arrive in the script's order.
    EXPECT_EQ(machine.keyboard().count(), 2);
    // The pops above took 3 + 15 = 18 keys, a to r, so the last two of the twenty are left.
    EXPECT_EQ(machine.keyboard().pop(), uint16_t{'s'});
    EXPECT_EQ(machine.keyboard().pop(), uint16_t{'t'});
}

// The whole program, from the start to the file, on the virtual clock: the keys typed, then
// `pasted` as one paste, then `after` typed. Its machine time and its file.
struct ProgramRun {
    pc::Duration time;
    std::string file;
};
ProgramRun runPasting(const std::string& typed, const std::string& pasted,
                      const std::string& after) {
    // Entered before the program runs, as the file read back at the end is looked for in this
    // directory.
    test::ScratchDirectory scratch{test::ScratchDirectory::Use::Entered};
    // The test below runs the program twice in one process, and the second run must not start from
    // what the first left behind.
    resetProgramState();
    pc::VirtualClock clock;
    host::HeadlessHost host(host::parseKeyScript(typed).keys);
    // Pushed after the constructor's keys, so the queue's order is typed, pasted, after. Only
    // these keys carry the Pasted mark; those of the next loop are pushed without it.
    for (uint16_t key : host::parseKeyScript(pasted).keys)
        host.typeAhead().push(key, host::Arrival::Pasted);
    for (uint16_t key : host::parseKeyScript(after).keys) host.typeAhead().push(key);
    auto machine = std::make_unique<pc::Machine>(test::TestMachine::defaultProfile(), clock, &host);
    // The program may end by returning or by throwing ProgramExit; both lead on to the checks
    // below.
    try {
        runProgram();
    } catch (const pc::ProgramExit&) {
    }
    EXPECT_TRUE(host.typeAhead().empty());
    // The return value is built before the locals are destroyed, so the file is read while the
    // scratch directory still exists.
    return {clock.now(), test::readFile(scratch.path() / "A-KVX.APP")};
}

// 20,000 letters pasted into the 20-character Handle field: the first letter it refuses beeps,
// the rest of the paste is dropped without a beep, and the keys typed after it are answered at
// once. The run takes the time of one refused key typed by hand, not an hour of beeps.
TEST(HeadlessHost, APasteIntoAFullFieldBeepsOnceAndIsDropped) {
    std::string letters;
    for (int i = 0; i < 20'000; ++i) letters += static_cast<char>('a' + i % 26);
    std::string rest = "{Enter}";
    for (int i = 0; i < 27; ++i) rest += "{Esc}";
    const ProgramRun pasted = runPasting("{Enter}{Enter}{Enter}", letters, rest);
    // The run to compare with: 21 letters typed by hand are the 20 that fit and the first one
    // refused, so it holds exactly one beep.
    const ProgramRun typed = runPasting("{Enter}{Enter}{Enter}" + letters.substr(0, 21), "", rest);
    EXPECT_NE(pasted.file.find("Handle   :: abcdefghijklmnopqrst\r\n"), std::string::npos)
        << pasted.file;
    // Equal machine time is what shows the single beep: a beep for each further refused letter
    // would make the pasted run longer.
    EXPECT_EQ(pasted.time, typed.time);
    EXPECT_EQ(pasted.file, typed.file);
}

class RunHeadless : public ::testing::Test {
  protected:
    // The process id and the test's name keep tests that run at the same time from sharing a dump
    // file.
    void SetUp() override {
        dumpPath_ = std::filesystem::temp_directory_path() /
                    ("kvx_headless_dump_" + std::to_string(getpid()) + "_" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override { std::filesystem::remove(dumpPath_); }

    // Replaces stderr_ on each call, so a test that runs more than once must check the messages
    // before the next run.
    int run(std::vector<uint16_t> keys, const std::function<void()>& program) {
        ::testing::internal::CaptureStderr();
        const int status =
            host::runHeadless(test::TestMachine::defaultProfile(),
                              dumpingTo(dumpPath_.string(), std::move(keys)), program);
        stderr_ = ::testing::internal::GetCapturedStderr();
        return status;
    }
    std::vector<std::string> dumpLines() const {
        std::ifstream file(dumpPath_);
        // EXPECT rather than ASSERT, which cannot be used in a function that returns a value. With
        // no file the result is empty, so callers check for that before they index it.
        EXPECT_TRUE(file.good()) << "no screen dump written";
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);) lines.push_back(line);
        return lines;
    }

    std::filesystem::path dumpPath_;
    std::string stderr_;
};

TEST_F(RunHeadless, DeliversTheScriptAtMostFifteenKeysAtATime) {
    std::vector<uint16_t> keys = letters(40);
    keys.push_back(test::kEnter);
    int mostWaiting = 0;
    std::string typed;
    const int status = run(keys, [&] {
        pc::clrscr();
        for (;;) {
            while (!pc::kbhit()) {
            }
            // Sampled between kbhit and getch, before a key is taken out, so that the fullest
            // state of the buffer is seen.
            mostWaiting = std::max(mostWaiting, pc::machine().keyboard().count());
            const int c = pc::getch();
            // The Enter at the end of the script ends the loop before it is added, so 41 keys give
            // 40 letters.
            if (c == '\r') break;
            typed += static_cast<char>(c);
        }
        pc::cprintf("typed %d", static_cast<int>(typed.size()));
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(stderr_, "");
    EXPECT_EQ(mostWaiting, 15);
    EXPECT_EQ(typed, "abcdefghijklmnopqrstuvwxyzabcdefghijklmn");
    ASSERT_FALSE(dumpLines().empty());
    EXPECT_EQ(dumpLines()[0], "typed 40");
}

TEST_F(RunHeadless, ExtendedKeysReachGetchAsZeroAndTheScanCode) {
    std::vector<int> bytes;
    // A key word with a low byte of 0 is read in two calls, first 0 and then the high byte: 0x8600
    // gives 0 and 0x86. Two such keys and a plain x make 2 + 2 + 1 = 5 reads.
    const int status = run({test::kUp, 0x8600, 'x'}, [&] {
        for (int i = 0; i < 5; ++i) bytes.push_back(pc::getch());
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(bytes, (std::vector<int>{0, 0x48, 0, 0x86, 'x'}));
}

TEST_F(RunHeadless, EndsWithStatusThreeWhenGetchWaitsForAKeyThatCannotCome) {
    int read = 0;
    bool returned = false;
    const int status = run({'a', 'b'}, [&] {
        pc::clrscr();
        pc::cprintf("Press any key to continue...");
        for (;;) {
            pc::getch();
            // Counts only the calls that returned: two keys give 2, and the third getch ends the
            // run instead.
            ++read;
        }
        returned = true;
    });
    EXPECT_EQ(status, 3);
    EXPECT_EQ(read, 2);
    EXPECT_FALSE(returned);
    EXPECT_EQ(stderr_, "kvxapp: the key script ran out while the program waits for a key\n");
    ASSERT_FALSE(dumpLines().empty());
    EXPECT_EQ(dumpLines()[0], "Press any key to continue...");
}

TEST_F(RunHeadless, EndsWithStatusThreeWhenKbhitIsPolledForAMinute) {
    pc::Duration lastPoll{};
    const int status = run({}, [&] {
        pc::clrscr();
        pc::cprintf("waiting");
        for (;;) {
            // Taken before the poll, so it still holds the time of the last poll begun when the
            // run is ended inside the loop.
            lastPoll = pc::machine().now();
            if (pc::kbhit()) pc::getch();
        }
    });
    EXPECT_EQ(status, 3);
    EXPECT_EQ(stderr_, "kvxapp: the key script ran out while the program waits for a key\n");
    // A minute of machine time went by, and not much more: it is not a hang cut short.
    EXPECT_GE(lastPoll, 59s);
    EXPECT_LE(lastPoll, 62s);
    EXPECT_EQ(dumpLines()[0], "waiting");
}

TEST_F(RunHeadless, TimePassesWhileTheProgramDelaysWithKeysStillToCome) {
    pc::Duration after{};
    int key = 0;
    const int status = run({'q'}, [&] {
        // The q is there from the start, yet the delay must run its full five seconds and leave
        // the key for getch.
        pc::delay(5000);
        after = pc::machine().now();
        key = pc::getch();
    });
    EXPECT_EQ(status, 0);
    EXPECT_GE(after, 5s);
    EXPECT_EQ(key, 'q');
}

TEST_F(RunHeadless, EndsWithStatusFourAtTheMachineTimeLimit) {
    // Keys that are never read keep more input possible, so only the limit ends this loop.
    pc::Duration lastDelayEnd{};
    ::testing::internal::CaptureStderr();
    // Calls runHeadless itself because the fixture's run has no way to set a time limit.
    host::HeadlessOptions options = dumpingTo(dumpPath_.string(), letters(20));
    options.machineTimeLimit = 30s;
    const int status = host::runHeadless(test::TestMachine::defaultProfile(), options, [&] {
        pc::clrscr();
        pc::cprintf("busy");
        for (;;) {
            pc::delay(1000);
            // Reached only when a delay returns, so the delay cut off by the limit does not count
            // and the value cannot pass 30 s.
            lastDelayEnd = pc::machine().now();
        }
    });
    stderr_ = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 4);
    EXPECT_EQ(stderr_, "kvxapp: the machine time limit was reached\n");
    EXPECT_GE(lastDelayEnd, 28s);
    EXPECT_LE(lastDelayEnd, 30s);
    ASSERT_FALSE(dumpLines().empty());
    EXPECT_EQ(dumpLines()[0], "busy");
}

TEST_F(RunHeadless, DumpsTheScreenHoweverTheRunEnds) {
    struct Case {
        const char* what;
        std::function<void()> ending;
        int status;
        const char* message;
    };
    // A signal's status is 128 plus its number, as shells report it: 128 + 15 = 143.
    const Case cases[] = {
        {"return", [] {}, 0, ""},
        {"dosExit", [] { pc::dosExit(1); }, 1, ""},
        {"signal", [] { throw pc::Interrupted(15); }, 143, "kvxapp: interrupted by signal 15\n"},
        {"failure", [] { throw std::runtime_error("boom"); }, 1, "kvxapp: the run failed: boom\n"},
    };
    for (const Case& c : cases) {
        // A dump left by the case before would otherwise pass for this one's.
        std::filesystem::remove(dumpPath_);
        const int status = run({}, [&] {
            pc::clrscr();
            // The line feed only moves down, so the carriage return is needed to start at column
            // 0. The spaces at the end must not show up in the dump.
            pc::cprintf("line one\n\rline two   ");
            c.ending();
        });
        EXPECT_EQ(status, c.status) << c.what;
        EXPECT_EQ(stderr_, c.message) << c.what;
        const std::vector<std::string> lines = dumpLines();
        // One line for each of the 25 rows, blank ones included. The ASSERT also guards the
        // indexing below.
        ASSERT_EQ(lines.size(), 25u) << c.what;
        EXPECT_EQ(lines[0], "line one") << c.what;
        EXPECT_EQ(lines[1], "line two") << c.what;
        EXPECT_EQ(lines[2], "") << c.what;
    }
}

TEST_F(RunHeadless, DumpsToStandardOutput) {
    ::testing::internal::CaptureStdout();
    const int status = host::runHeadless(test::TestMachine::defaultProfile(), dumpingTo("-"), [] {
        pc::clrscr();
        // Byte 0xC4 is the horizontal line in the PC's character set, expected in the output as
        // the Unicode character.
        pc::cprintf("to stdout \xC4\xC4");
    });
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 0);
    // rfind from position 0 tests for a prefix. The second line break is the empty second row.
    EXPECT_EQ(out.rfind("to stdout ──\n\n", 0), 0u);
}

TEST_F(RunHeadless, RefusesADumpPathItCannotWriteBeforeTheProgramRuns) {
    bool ran = false;
    ::testing::internal::CaptureStderr();
    const int status =
        host::runHeadless(test::TestMachine::defaultProfile(),
                          dumpingTo("/nonexistent-dir/dump.txt"), [&] { ran = true; });
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 2);
    EXPECT_FALSE(ran);
    // Compares only the start of the message, leaving whatever follows the path open.
    EXPECT_EQ(err.rfind("kvxapp: cannot write the screen dump to /nonexistent-dir/dump.txt", 0),
              0u);
}

}  // namespace
