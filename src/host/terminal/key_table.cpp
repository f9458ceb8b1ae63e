// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/terminal/key_table.h"

#include <array>
#include <string>
#include <unordered_map>

namespace host {
namespace {

// Scan codes of a key alone and with Shift, Ctrl and Alt.
struct ScanCodes {
    uint8_t plain, shift, ctrl, alt;
};

constexpr ScanCodes kUp{0x48, 0x48, 0x8D, 0x98}, kDown{0x50, 0x50, 0x91, 0xA0};
constexpr ScanCodes kRight{0x4D, 0x4D, 0x74, 0x9D}, kLeft{0x4B, 0x4B, 0x73, 0x9B};
constexpr ScanCodes kHome{0x47, 0x47, 0x77, 0x97}, kEnd{0x4F, 0x4F, 0x75, 0x9F};
constexpr ScanCodes kPgUp{0x49, 0x49, 0x84, 0x99}, kPgDn{0x51, 0x51, 0x76, 0xA1};
constexpr ScanCodes kIns{0x52, 0x52, 0x92, 0xA2}, kDel{0x53, 0x53, 0x93, 0xA3};

constexpr ScanCodes functionKey(int n) {  // F1 to F12
    if (n <= 10) {
        auto i = static_cast<uint8_t>(n - 1);
        return {static_cast<uint8_t>(0x3B + i), static_cast<uint8_t>(0x54 + i),
                static_cast<uint8_t>(0x5E + i), static_cast<uint8_t>(0x68 + i)};
    }
    auto i = static_cast<uint8_t>(n - 11);
    return {static_cast<uint8_t>(0x85 + i), static_cast<uint8_t>(0x87 + i),
            static_cast<uint8_t>(0x89 + i), static_cast<uint8_t>(0x8B + i)};
}

// xterm's modifier parameter: 1 + (Shift 1, Alt 2, Ctrl 4).
uint16_t withModifier(ScanCodes k, int modifier) {
    int bits = modifier - 1;
    uint8_t scan = (bits & 4) ? k.ctrl : (bits & 2) ? k.alt : (bits & 1) ? k.shift : k.plain;
    return static_cast<uint16_t>(scan << 8);
}

using Table = std::unordered_map<std::string, uint16_t>;

// Keys sent as CSI or SS3 and a final letter: "\e[A", "\eOA", "\e[1;5A".
void addLetterKey(Table& t, char final, ScanCodes k) {
    std::string f(1, final);
    t["\x1b[" + f] = withModifier(k, 1);
    t["\x1bO" + f] = withModifier(k, 1);
    for (int m = 2; m <= 8; ++m) {
        t["\x1b[1;" + std::to_string(m) + f] = withModifier(k, m);
        t["\x1bO" + std::to_string(m) + f] = withModifier(k, m);
    }
}

// Keys sent as CSI, a number and '~': "\e[3~", "\e[3;5~", rxvt's "\e[3^" (Ctrl), "\e[3$"
// (Shift) and "\e[3@" (Ctrl and Shift).
void addTildeKey(Table& t, int number, ScanCodes k) {
    std::string n = "\x1b[" + std::to_string(number);
    t[n + "~"] = withModifier(k, 1);
    for (int m = 2; m <= 8; ++m) t[n + ";" + std::to_string(m) + "~"] = withModifier(k, m);
    t[n + "^"] = withModifier(k, 5);
    t[n + "$"] = withModifier(k, 2);
    t[n + "@"] = withModifier(k, 6);
}

Table buildTable() {
    Table t;
    addLetterKey(t, 'A', kUp);
    addLetterKey(t, 'B', kDown);
    addLetterKey(t, 'C', kRight);
    addLetterKey(t, 'D', kLeft);
    addLetterKey(t, 'H', kHome);
    addLetterKey(t, 'F', kEnd);
    addLetterKey(t, 'P', functionKey(1));
    addLetterKey(t, 'Q', functionKey(2));
    addLetterKey(t, 'R', functionKey(3));
    addLetterKey(t, 'S', functionKey(4));
    // rxvt: Shift with the arrows as CSI and a small letter, Ctrl as SS3 and one.
    const std::array<ScanCodes, 4> arrows{kUp, kDown, kRight, kLeft};
    for (int i = 0; i < 4; ++i) {
        std::string f(1, static_cast<char>('a' + i));
        t["\x1b[" + f] = withModifier(arrows[i], 2);
        t["\x1bO" + f] = withModifier(arrows[i], 5);
    }
    addTildeKey(t, 1, kHome);  // VT220
    addTildeKey(t, 2, kIns);
    addTildeKey(t, 3, kDel);
    addTildeKey(t, 4, kEnd);  // VT220
    addTildeKey(t, 5, kPgUp);
    addTildeKey(t, 6, kPgDn);
    addTildeKey(t, 7, kHome);  // rxvt
    addTildeKey(t, 8, kEnd);   // rxvt
    const std::array<int, 12> functionNumbers{11, 12, 13, 14, 15, 17, 18, 19, 20, 21, 23, 24};
    for (int i = 0; i < 12; ++i) addTildeKey(t, functionNumbers[i], functionKey(i + 1));
    // The Linux console's F1 to F5.
    for (int i = 0; i < 5; ++i)
        t[std::string("\x1b[[") + static_cast<char>('A' + i)] = withModifier(functionKey(i + 1), 1);
    // st: Insert as "insert mode on".
    t["\x1b[4h"] = withModifier(kIns, 1);
    t["\x1b[Z"] = 0x0F00;  // Shift and Tab
    t["\x1bOM"] = 0x1C0D;  // keypad Enter in application mode
    return t;
}

const Table& table() {
    static const Table t = buildTable();
    return t;
}

// US-layout scan codes of printable ASCII from 0x20.
constexpr std::array<uint8_t, 95> kPrintableScan{
    0x39, 0x02, 0x28, 0x04, 0x05, 0x06, 0x08, 0x28, 0x0A, 0x0B, 0x09, 0x0D, 0x33, 0x0C, 0x34,
    0x35,                                                        // space to '/'
    0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A,  // '0' to '9'
    0x27, 0x27, 0x33, 0x0D, 0x34, 0x35, 0x03,                    // ':' to '@'
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,  // 'A' to 'Z'
    0x1A, 0x2B, 0x1B, 0x07, 0x0C, 0x29,                                // '[' to '`'
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,  // 'a' to 'z'
    0x1A, 0x2B, 0x1B, 0x29,                                            // '{' to '~'
};

}  // namespace

std::optional<uint16_t> keyForSequence(std::string_view sequence, KeyDialect dialect) {
    if (dialect.csiPIsDelete && sequence == "\x1b[P") return withModifier(kDel, 1);
    auto it = table().find(std::string(sequence));
    if (it == table().end()) return std::nullopt;
    return it->second;
}

uint16_t keyForByte(uint8_t byte) {
    switch (byte) {
        case 0x0D:
            return 0x1C0D;  // Enter
        case 0x0A:
            return 0x1C0A;  // Ctrl and Enter
        case 0x09:
            return 0x0F09;  // Tab
        case 0x08:
        case 0x7F:
            return 0x0E08;  // Backspace
        case 0x00:
            return 0x0300;  // Ctrl and Space (Ctrl and 2)
        case 0x1B:
            return kEscKey;
        case 0x1C:
            return 0x2B1C;
        case 0x1D:
            return 0x1B1D;
        case 0x1E:
            return 0x071E;
        case 0x1F:
            return 0x0C1F;
        default:
            break;
    }
    if (byte < 0x20) {  // Ctrl and a letter: the letter's scan code with the control code
        return static_cast<uint16_t>(kPrintableScan['a' - 0x20 + byte - 1] << 8 | byte);
    }
    if (byte < 0x7F) return static_cast<uint16_t>(kPrintableScan[byte - 0x20] << 8 | byte);
    return 0;
}

uint16_t altKeyForLetter(char letter) {
    char lower = letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
    return static_cast<uint16_t>(kPrintableScan[lower - 0x20] << 8);
}

uint16_t altKeyForDigit(char digit) {
    const int index = digit == '0' ? 9 : digit - '1';
    return static_cast<uint16_t>((0x78 + index) << 8);
}

}  // namespace host
