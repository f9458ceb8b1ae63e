// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/role_menu.h"

#include <cstring>

#include "ui/menu.h"

namespace {
// Copies the role texts into the menu's slots, which count from 1, runs the menu and returns the
// number selected there.
constexpr int kItems = 9;
// The order sets the role numbers: "Coder" becomes item 1 and "-QUIT-" item 9, which has to stay
// equal to roleQuit.
constexpr const char* kItemTexts[kItems] = {
    "      Coder",       "      Courier",     "      Crackist",
    "      ANSI Artist", "      VGA  Artist", "      Distro Site",
    "      Supplier",    "      Other",       "      -QUIT-",
};
}  // namespace

int16_t chooseRole() {
    MenuClass menu;
    // Slot 0 stays empty: the menu counts its items from 1.
    char items[kItems + 1][80] = {};
    for (int i = 0; i < kItems; ++i) std::strcpy(items[i + 1], kItemTexts[i]);
    menu.setUp(kItems, items, 26, 8, 25, 15, 0, 14, 4, 0, 8);
    menu.setTitle("  Apply as a  ");
    const int16_t role = static_cast<int16_t>(menu.select(0));
    menu.close();
    return role;
}
