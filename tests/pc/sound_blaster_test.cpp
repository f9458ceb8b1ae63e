// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "pc/api/dos.h"
#include "support/test_machine.h"

namespace {

// Probes a Sound Blaster through its ports as a detection routine would, and checks what different
// card settings make it answer. An attempt pulses the reset port at base + 6, polls the status at
// base + 0x0E for bit 7, then reads the data port at base + 0x0A. The data is read even if the
// status never came, so the caller must judge both. Ports that no card holds read 0xFF, which
// already has bit 7 set, and only the data byte tells such a bus from a card.
struct Attempt {
    bool sawStatus;  // bit 7 seen within the 51 reads
    int statusReads;
    uint8_t data;
};

// One reset and wait, as a probe counts it: one status read, then up to 50 more.
Attempt resetAndWait(uint16_t base) {
    pc::outportb(base + 6, 1);
    pc::outportb(base + 6, 0);
    int counter = 50;
    int reads = 1;
    // The port is read before the counter is tested, so a last read still happens with the counter
    // at 0: 50 misses and then read 51.
    while (!(pc::inportb(base + 0x0E) & 0x80) && counter > 0) {
        --counter;
        ++reads;
    }
    // Judged by the counter, not by the bit: an answer at read 51 ends the loop with the counter
    // at 0 and is reported as not seen.
    return {counter > 0, reads, pc::inportb(base + 0x0A)};
}

pc::Profile withCard(std::optional<pc::SoundBlasterCard> card) {
    pc::Profile p = test::TestMachine::defaultProfile();
    p.soundBlaster = card;
    return p;
}

TEST(SoundBlaster, AnswersAtItsBaseAfterTheConfiguredStatusReads) {
    // The second value is the number of status reads without an answer: two miss and the third
    // shows bit 7, so three are counted.
    test::TestMachine t(withCard(pc::SoundBlasterCard{0x220, 2, 0, 0xAA}));
    const Attempt a = resetAndWait(0x220);
    EXPECT_TRUE(a.sawStatus);
    EXPECT_EQ(a.statusReads, 3);
    EXPECT_EQ(a.data, 0xAA);
    EXPECT_EQ(pc::inportb(0x22E) & 0x80, 0) << "the byte was taken";
}

TEST(SoundBlaster, OtherBasesFloat) {
    test::TestMachine t(withCard(pc::SoundBlasterCard{0x220, 2, 0, 0xAA}));
    EXPECT_EQ(resetAndWait(0x210).data, 0xFF);
    EXPECT_EQ(resetAndWait(0x230).data, 0xFF);
    EXPECT_EQ(pc::inportb(0x22C), 0xFF) << "the write port is not read-back";
}

TEST(SoundBlaster, NoCardFailsTheTest) {
    test::TestMachine t(withCard(std::nullopt));
    for (uint16_t base = 0x210; base <= 0x260; base += 0x10) {
        // The floating bus reads 0xFF: the status bit looks set, the data byte is no 0xAA.
        const Attempt a = resetAndWait(base);
        EXPECT_EQ(a.data, 0xFF);
    }
}

TEST(SoundBlaster, ALateAnswerComesAtTheFiftyFirstRead) {
    test::TestMachine t(withCard(pc::SoundBlasterCard{0x240, 50, 0, 0xAA}));
    const Attempt a = resetAndWait(0x240);
    EXPECT_FALSE(a.sawStatus) << "the counter had already run out";
    EXPECT_EQ(a.statusReads, 51);
    EXPECT_EQ(a.data, 0xAA);
}

TEST(SoundBlaster, IgnoredResetsGetNoAnswerThenTheCardAnswers) {
    // The third value makes the card ignore two resets; both attempts run out of reads before the
    // third is answered.
    test::TestMachine t(withCard(pc::SoundBlasterCard{0x220, 0, 2, 0xAA}));
    EXPECT_FALSE(resetAndWait(0x220).sawStatus);
    EXPECT_FALSE(resetAndWait(0x220).sawStatus);
    const Attempt third = resetAndWait(0x220);
    EXPECT_TRUE(third.sawStatus);
    EXPECT_EQ(third.data, 0xAA);
}

TEST(SoundBlaster, AWrongByteIsAnswered) {
    test::TestMachine t(withCard(pc::SoundBlasterCard{0x230, 1, 0, 0x55}));
    const Attempt a = resetAndWait(0x230);
    EXPECT_TRUE(a.sawStatus);
    EXPECT_EQ(a.data, 0x55);
}

TEST(SoundBlaster, WritingZeroAloneIsNoResetAndHoldingResetCancelsTheAnswer) {
    test::TestMachine t(withCard(pc::SoundBlasterCard{0x220, 0, 0, 0xAA}));
    // A reset needs 1 and then 0; this 0 has no 1 before it, so no answer is prepared.
    pc::outportb(0x226, 0);
    EXPECT_EQ(pc::inportb(0x22E) & 0x80, 0);
    pc::outportb(0x226, 1);
    pc::outportb(0x226, 0);
    pc::outportb(0x226, 1);  // back into reset before the answer was read
    EXPECT_EQ(pc::inportb(0x22E) & 0x80, 0);
    EXPECT_NE(pc::inportb(0x22A), 0xAA);
}

}  // namespace
