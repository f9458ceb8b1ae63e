// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A fresh machine per test with the screen located, and what a person would notice: the
// cells, the cursor and the beeps.

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "support/test_machine.h"
#include "ui/primitives.h"
#include "ui/toolkit_state.h"

namespace fields_test {

// Base is ::testing::Test, or ::testing::TestWithParam<Case> for a table of cases.
template <class Base = ::testing::Test>
class FieldTestOf : public Base {
  protected:
    FieldTestOf() {
        resetToolkitState();
        locateScreen();
    }

    void press(const std::vector<uint16_t>& keys) {
        for (uint16_t k : keys) tm.host.keys.push_back(k);
    }
    int beeps() const {
        return static_cast<int>(std::count(tm.host.tones.begin(), tm.host.tones.end(), 440u));
    }
    // The hardware cursor, 1-based as the program places it.
    int cursorColumn() const { return tm.machine.vga().cursorColumn + 1; }
    int cursorRow() const { return tm.machine.vga().cursorRow + 1; }

    test::TestMachine tm;
};

using FieldTest = FieldTestOf<>;

// Keys as a list: plain characters and key words mixed.
inline std::vector<uint16_t> keysOf(const char* typed, std::initializer_list<uint16_t> more = {}) {
    std::vector<uint16_t> keys;
    for (const char* p = typed; *p != '\0'; ++p) keys.push_back(test::key(*p));
    keys.insert(keys.end(), more.begin(), more.end());
    return keys;
}

inline std::vector<uint16_t> operator+(std::vector<uint16_t> a, const std::vector<uint16_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace fields_test
