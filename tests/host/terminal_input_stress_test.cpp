// The terminal's input path under a flood: bytes decoded into keys and pushed into the BIOS
// buffer as the terminal host does, while the program reads some of them. The buffer never holds
// more than its 15 keys, what does not fit is lost, and the keyboard works normally afterwards.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "host/terminal/key_decoder.h"
#include "pc/conio.h"
#include "support/test_machine.h"

namespace {

using namespace std::chrono_literals;

class TerminalInputStress : public testing::Test {
  protected:
    // One read of the terminal, as the host does it: decode, then push every key; a key that
    // finds the buffer full is lost.
    void read(const std::string& bytes) {
        keys_.clear();
        decoder_.feed(bytes, now_, keys_);
        decoded_ += keys_.size();
        for (uint16_t key : keys_) {
            const bool taken = tm_.machine.keyboard().push(key);
            lost_ += !taken;
            mostQueued_ = std::max(mostQueued_, tm_.machine.keyboard().count());
        }
    }
    // The program takes up to `count` keys, as getch hands them on.
    std::vector<int> take(int count) {
        std::vector<int> got;
        for (int i = 0; i < count && pc::kbhit(); ++i) {
            got.push_back(pc::getch());
            if (got.back() == 0) got.push_back(pc::getch());
        }
        return got;
    }
    void drain() {
        while (pc::kbhit()) pc::getch();
    }
    // Time passes beyond the Esc timeout, so nothing half-read stays pending.
    void pause() {
        now_ += 1s;
        keys_.clear();
        decoder_.expire(now_, keys_);
        for (uint16_t key : keys_) tm_.machine.keyboard().push(key);
    }

    test::TestMachine tm_;
    host::KeyDecoder decoder_;
    pc::Duration now_{};
    std::vector<uint16_t> keys_;
    size_t decoded_ = 0, lost_ = 0;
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
    EXPECT_GT(decoded_, 10'000u);  // the burst did reach the buffer
    EXPECT_GT(lost_, 0u);
    EXPECT_EQ(mostQueued_, pc::Keyboard::kCapacity);

    // Afterwards: a bracketed paste the burst may have opened is closed, pending bytes time out,
    // and keys typed now arrive as typed.
    read("\x1b[201~");
    pause();
    drain();
    read("ok\x1b[A\r");
    EXPECT_EQ(take(10), (std::vector<int>{'o', 'k', 0, 0x48, '\r'}));
}

TEST_F(TerminalInputStress, APasteOfTenThousandCharactersKeepsTheFirstFifteen) {
    std::string text;
    for (int i = 0; i < 10'000; ++i) text += static_cast<char>('a' + i % 26);
    const std::string paste = "\x1b[200~" + text + "\x1b[201~";
    for (size_t at = 0; at < paste.size(); at += 4096) read(paste.substr(at, 4096));

    EXPECT_EQ(decoded_, 10'000u);
    EXPECT_EQ(lost_, 10'000u - 15);
    EXPECT_EQ(mostQueued_, pc::Keyboard::kCapacity);
    std::vector<int> first;
    for (int i = 0; i < 15; ++i) first.push_back('a' + i);
    EXPECT_EQ(take(20), first);
    EXPECT_FALSE(decoder_.inPaste());

    read("\r");
    EXPECT_EQ(take(5), std::vector<int>{'\r'});  // after the paste, Enter is Enter again
}

}  // namespace
