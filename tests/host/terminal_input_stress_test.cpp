// SPDX-License-Identifier: GPL-2.0-or-later
// The terminal's input path under a flood: bytes decoded into keys, held in the type-ahead
// queue and moved into the BIOS buffer as it has room, while the program reads some of them.
// The buffer never holds more than its 15 keys, nothing is lost below the queue's bound, and
// the keyboard works normally afterwards.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "host/terminal/terminal_input.h"
#include "pc/api/conio.h"
#include "support/test_machine.h"

namespace {

using namespace std::chrono_literals;

class TerminalInputStress : public testing::Test {
  protected:
    // One read of the terminal, as the host does it: decode, queue, deliver what fits.
    void read(const std::string& bytes) {
        input_.feed(bytes, now_);
        deliver();
    }
    void deliver() {
        queue_.deliver(tm_.machine.keyboard());
        mostQueued_ = std::max(mostQueued_, tm_.machine.keyboard().count());
    }
    // The program takes up to `count` keys, as getch hands them on; the host refills the
    // buffer whenever the program finds it empty.
    std::vector<int> take(size_t count) {
        std::vector<int> got;
        while (got.size() < count) {
            if (!pc::kbhit()) {
                deliver();
                if (!pc::kbhit()) break;
            }
            got.push_back(pc::getch());
            if (got.back() == 0) got.push_back(pc::getch());
        }
        return got;
    }
    void drain() { take(SIZE_MAX); }
    // Time passes beyond the Esc timeout, so nothing half-read stays pending.
    void pause() {
        now_ += 1s;
        input_.expire(now_);
        deliver();
    }
    size_t decoded() const { return queue_.delivered() + queue_.size() + lost(); }
    size_t lost() const { return queue_.dropped(); }

    test::TestMachine tm_;
    host::TypeAheadQueue queue_;
    host::TerminalInput input_{queue_};
    pc::Duration now_{};
    int mostQueued_ = 0;
};

TEST_F(TerminalInputStress, ARandomBurstNeverQueuesMoreThanFifteenKeys) {
    std::mt19937 random(20240521);
    std::uniform_int_distribution<int> byte(0, 255), readSize(1, 4096), reads(0, 5);
    size_t sent = 0;
    while (sent < 100'000) {
        std::string chunk(std::min<size_t>(readSize(random), 100'000 - sent), '\0');
        for (char& c : chunk) c = static_cast<char>(byte(random));
        sent += chunk.size();
        read(chunk);
        now_ += 1ms;
        take(reads(random));
    }
    EXPECT_GT(decoded(), 10'000u);  // the burst did reach the buffer
    EXPECT_GT(lost(), 0u);          // faster than the program reads, it overran the queue
    EXPECT_TRUE(queue_.takeOverflowBell());
    EXPECT_EQ(mostQueued_, pc::Keyboard::kCapacity);

    // Afterwards: a bracketed paste the burst may have opened is closed, pending bytes time out,
    // and keys typed now arrive as typed.
    read("\x1b[201~");
    pause();
    drain();
    read("ok\x1b[A\r");
    EXPECT_EQ(take(10), (std::vector<int>{'o', 'k', 0, 0x48, '\r'}));
}

TEST_F(TerminalInputStress, APasteWithinTheBoundArrivesWholeAndInOrder) {
    std::string text;
    for (int i = 0; i < 4000; ++i) text += static_cast<char>('a' + i % 26);
    const std::string paste = "\x1b[200~" + text + "\x1b[201~";
    for (size_t at = 0; at < paste.size(); at += 1024) read(paste.substr(at, 1024));

    EXPECT_EQ(mostQueued_, pc::Keyboard::kCapacity);
    const std::vector<int> got = take(SIZE_MAX);
    EXPECT_EQ(std::string(got.begin(), got.end()), text);
    EXPECT_EQ(lost(), 0u);
    EXPECT_FALSE(queue_.takeOverflowBell());
}

TEST_F(TerminalInputStress, APastePastTheBoundKeepsItsFirst4096KeysWithOneBell) {
    std::string text;
    for (int i = 0; i < 10'000; ++i) text += static_cast<char>('a' + i % 26);
    const std::string paste = "\x1b[200~" + text + "\x1b[201~";
    for (size_t at = 0; at < paste.size(); at += 4096) read(paste.substr(at, 4096));

    EXPECT_EQ(decoded(), 10'000u);
    EXPECT_EQ(lost(), 10'000u - 15 - 4096);  // the PC's buffer took 15 before the queue filled
    EXPECT_TRUE(queue_.takeOverflowBell());
    EXPECT_FALSE(queue_.takeOverflowBell());
    const std::vector<int> got = take(SIZE_MAX);
    EXPECT_EQ(std::string(got.begin(), got.end()), text.substr(0, 15 + 4096));

    read("\r");
    EXPECT_EQ(take(5), std::vector<int>{'\r'});  // after the paste, Enter is Enter again
}

}  // namespace
