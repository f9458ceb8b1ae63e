// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Key bytes as getch gives them: a plain key is its character, an extended key is 0 followed
// by its scan code.

namespace keys {
constexpr int kExtended = 0;
constexpr int kBackspace = 8;
constexpr int kTab = 9;
constexpr int kEnter = 13;
constexpr int kEsc = 27;
constexpr int kBlank = 32;
// Scan codes of the extended keys.
constexpr int kHome = 71;
constexpr int kUp = 72;
constexpr int kLeft = 75;
constexpr int kRight = 77;
constexpr int kEnd = 79;
constexpr int kDown = 80;
constexpr int kDel = 83;
}  // namespace keys
