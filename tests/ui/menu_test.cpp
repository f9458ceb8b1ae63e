// SPDX-License-Identifier: GPL-2.0-or-later
// MenuClass: the role menu's geometry, the keys as a table, the time-out, a second select.

#include "ui/menu.h"

#include <cstring>
#include <string>

#include "ui/background_buffer.h"
#include "ui/mouse.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

// Drives a nine-item menu with queued keys and reads the outcome from the return value, the menu's
// fields and text memory. Keys are queued before select, which runs until a key ends it or the
// time is up. What select drew stays on the screen until close, so the frame, the items and the
// bar can be examined in between. Entry 0 of the table is a filler, as items count from 1.
constexpr char kRoles[10][80] = {"",           "Coder",       "Courier",  "Crackist", "ANSI Artist",
                                 "VGA Artist", "Distro Site", "Supplier", "Other",    "-QUIT-"};
constexpr uint8_t kItemAttribute = 0x0F;  // white on black
constexpr uint8_t kBarAttribute = 0x4E;   // yellow on red

class MenuTest : public UiTest {
  protected:
    // The top left corner is column 26, row 8, and 25 is added to the left column to give the
    // right one, 51. The colour pairs 15 on 0 and 14 on 4 are what kItemAttribute and
    // kBarAttribute hold, so they have to change together. The last 8 is the shadow's attribute.
    void setUpRoleMenu(MenuClass& menu, int shadow = 0) {
        menu.setUp(9, kRoles, 26, 8, 25, 15, 0, 14, 4, shadow, 8);
        menu.setTitle("  Apply as a  ");
    }
    // The row whose inside carries the bar, 0 when none does.
    int barRow() const {
        int found = 0;
        // Item i stands in row 8 + i, so nine items fill rows 9 to 17. The bar counts only when it
        // covers the whole inside, columns 27 to 50.
        for (int row = 9; row <= 17; ++row) {
            bool bar = true;
            for (int column = 27; column <= 50; ++column) {
                bar = bar && pc.attrAt(column, row) == kBarAttribute;
            }
            // A second barred row turns the result into -1, which equals no expected row, so two
            // bars at once fail the test.
            if (bar) found = found == 0 ? row : -1;
            // The bar must not run over the frame, whose sides keep the item colours in the barred
            // row too.
            EXPECT_EQ(pc.attrAt(26, row), kItemAttribute);
            EXPECT_EQ(pc.attrAt(51, row), kItemAttribute);
        }
        return found;
    }
};

TEST_F(MenuTest, TheRoleMenuStandsInItsWindowWithTheBarOnItemOne) {
    MenuClass menu;
    setUpRoleMenu(menu);
    EXPECT_EQ(menu.right, 51);
    EXPECT_EQ(menu.bottom, 18);
    // Two bytes for each cell under the window: 26 columns * 11 rows * 2 = 572.
    EXPECT_EQ(menu.saveSize, 572);
    EXPECT_NE(menu.savedBackground, nullptr);  // allocated by setUp
    EXPECT_EQ(menu.isOpen(), 0);
    pc.press({test::kEnter});
    EXPECT_EQ(menu.select(0), 1);

    EXPECT_EQ(pc.charAt(26, 8), 0xDA);
    // The title interrupts the top edge: its 14 characters take columns 31 to 44, with a junction
    // character on either side.
    EXPECT_EQ(pc.charAt(30, 8), 0xB4);
    EXPECT_EQ(pc.textAt(31, 8, 14), "  Apply as a  ");
    EXPECT_EQ(pc.charAt(45, 8), 0xC3);
    EXPECT_EQ(pc.charAt(51, 8), 0xBF);
    EXPECT_EQ(pc.charAt(26, 18), 0xC0);
    EXPECT_EQ(pc.charAt(51, 18), 0xD9);
    for (int i = 1; i <= 9; ++i) {
        const std::string item = kRoles[i];
        EXPECT_EQ(pc.charAt(26, 8 + i), 0xB3);
        EXPECT_EQ(pc.textAt(27, 8 + i, static_cast<int>(item.size())), item);
        EXPECT_EQ(pc.charAt(51, 8 + i), 0xB3);
    }
    EXPECT_EQ(barRow(), 9);
    EXPECT_EQ(menu.isOpen(), 1);  // select leaves the menu shown
}

TEST_F(MenuTest, CloseRestoresTheScreenShadowIncluded) {
    for (int shadow : {0, 1}) {
        SCOPED_TRACE(shadow);
        fillWithPattern();
        const Page before = page();
        MenuClass menu;
        setUpRoleMenu(menu, shadow);
        // The shadow adds two columns and one row to the saved area: 28 * 12 * 2 = 672.
        EXPECT_EQ(menu.saveSize, shadow != 0 ? 672 : 572);
        pc.press({test::kDown, test::kEnter});
        EXPECT_EQ(menu.select(0), 2);
        if (shadow != 0) {
            EXPECT_EQ(pc.attrAt(24, 9), 8);  // the menu's shadow lies to the left
            EXPECT_EQ(pc.attrAt(49, 19), 8);
            // Page positions count from 0 with the attribute after the character, so column 52,
            // row 9 is cell 8 * 80 + 51. It lies just right of the frame and must be untouched.
            EXPECT_EQ(pc.attrAt(52, 9), before[(8 * 80 + 51) * 2 + 1]);
        }
        menu.close();
        EXPECT_EQ(page(), before);
    }
}

// result is what select returns and barItem the item left under the bar. They part on Esc, which
// returns 0 but leaves the bar where it stood.
struct KeysCase {
    const char* name;
    std::vector<uint16_t> keys;
    int result;
    int barItem;
};

TEST_F(MenuTest, KeysMoveTheBarWrapChooseAndGiveUp) {
    using namespace test;
    // From item 1, eight steps down reach item 9 and a ninth wraps to item 1.
    const std::vector<uint16_t> eightDowns(8, kDown);
    std::vector<uint16_t> nineDowns(9, kDown);
    const KeysCase cases[] = {
        {"enter", {kEnter}, 1, 1},
        {"down", {kDown, kEnter}, 2, 2},
        {"up wraps to the last", {kUp, kEnter}, 9, 9},
        {"up then down", {kUp, kDown, kEnter}, 1, 1},
        {"down to the last",
         [&] {
             auto k = eightDowns;
             k.push_back(kEnter);
             return k;
         }(),
         9, 9},
        {"down wraps to the first",
         [&] {
             auto k = nineDowns;
             k.push_back(kEnter);
             return k;
         }(),
         1, 1},
        {"esc", {kEsc}, 0, 1},
        {"esc after moving", {kDown, kDown, kEsc}, 0, 3},
        {"ignored keys",
         {key('a'), key('5'), key(' '), kTab, kBackspace, kHome, kEnd, kPgUp, kPgDn, kLeft, kRight,
          kDel, kIns, kDown, kEnter},
         2,
         2},
    };
    for (const KeysCase& c : cases) {
        SCOPED_TRACE(c.name);
        resetToolkitState();
        // locateScreen has to follow the reset, so that screenBase is set before the menu draws.
        locateScreen();
        MenuClass menu;
        setUpRoleMenu(menu);
        for (uint16_t k : c.keys) pc.host.keys.push_back(k);
        EXPECT_EQ(menu.select(0), c.result);
        EXPECT_EQ(menu.choice, c.barItem);
        EXPECT_EQ(barRow(), 8 + c.barItem);
        // The cases share one machine, so a key left in either queue would be read by the next
        // case.
        EXPECT_TRUE(pc.host.keys.empty());
        EXPECT_EQ(machine().keyboard().count(), 0);
        menu.close();
    }
}

TEST_F(MenuTest, ASecondSelectOnAShownMenuKeepsTheScreenAndTheChoice) {
    MenuClass menu;
    setUpRoleMenu(menu);
    pc.press({test::kDown, test::kDown, test::kEnter});
    // Fatal on failure, because the rest of the test relies on item 3 being the remembered choice.
    ASSERT_EQ(menu.select(0), 3);
    writeAt(27, 9, 7, 0, "marked");  // over item 1: a redraw would put "Coder" back
    recordFromNow();
    pc.press({test::kEnter});
    EXPECT_EQ(menu.select(0), 3);
    EXPECT_EQ(pc.textAt(27, 9, 6), "marked");
    EXPECT_EQ(barRow(), 11);
    EXPECT_EQ(retraceWaitsEnded(), 0);  // no clearing either
}

TEST_F(MenuTest, TimeOutAfterFiveIdleIntervalsOf18Ticks) {
    MenuClass menu;
    setUpRoleMenu(menu);
    const pc::Duration start = pc.clock.now();
    EXPECT_EQ(menu.select(5), MenuClass::kTimedOut);
    // Five intervals of 18 ticks make 90. A count of whole ticks can come out almost one short
    // when the wait begins inside a tick, hence the 89.
    EXPECT_GE(elapsedTicksSince(start), 89.0);
    EXPECT_LE(elapsedTicksSince(start), 92.0);
    EXPECT_EQ(menu.isOpen(), 1);
    EXPECT_EQ(barRow(), 9);
}

class MenuAtMidnightTest : public UiTest {
  protected:
    // The clock starts shortly before midnight, so the tick count goes back to 0 during the wait
    // and a plain difference of two counts would be wrong.
    MenuAtMidnightTest() : UiTest(profileBeforeMidnight(2)) {}
};

TEST_F(MenuAtMidnightTest, TheTimeOutOverMidnightLastsAsLongAsAnyOther) {
    MenuClass menu;
    menu.setUp(9, kRoles, 26, 8, 25, 15, 0, 14, 4, 0, 8);
    const pc::Duration start = pc.clock.now();
    EXPECT_EQ(menu.select(5), MenuClass::kTimedOut);
    EXPECT_LT(getTicks(), 100u);  // past midnight
    // The day's last count lasts a few ticks longer (a day is not a whole number of ticks).
    EXPECT_GE(elapsedTicksSince(start), 89.0);
    EXPECT_LE(elapsedTicksSince(start), 97.0);
}

TEST_F(MenuTest, WithoutMemoryForTheBackgroundTheMenuStillWorks) {
    fillWithPattern();
    // This must come before setUp, which asks for the buffer; by the time of select it would be
    // too late.
    ui::backgroundAllocationsFail = true;
    MenuClass menu;
    setUpRoleMenu(menu);
    EXPECT_EQ(menu.savedBackground, nullptr);
    pc.press({test::kUp, test::kEnter});
    EXPECT_EQ(menu.select(0), 9);
    const Page drawn = page();
    menu.close();
    EXPECT_EQ(menu.isOpen(), 0);
    // With nothing saved there is nothing to put back: close only marks the menu as closed and the
    // drawn page stays.
    EXPECT_EQ(page(), drawn);
}

TEST_F(MenuTest, SetCornerMovesOnlyTheTopLeft) {
    MenuClass menu;
    setUpRoleMenu(menu);
    menu.setCorner(10, 2);
    EXPECT_EQ(menu.left, 10);
    EXPECT_EQ(menu.top, 2);
    // The right and bottom edges stay as setUp worked them out, so the corner alone makes the
    // window wider or higher: here 51 - 10 = 41 instead of 25.
    EXPECT_EQ(menu.right, 51);
    EXPECT_EQ(menu.bottom, 18);
}

TEST_F(MenuTest, ItemsLongerThan79CharactersAreCut) {
    char table[2][80];
    // Entry 1 is the end of the array, so a copy that looked for a terminator would read past it.
    // It has to stop by count, after 79 characters.
    std::memset(table, 'w', sizeof table);  // no terminator at all in entry 1
    MenuClass menu;
    menu.setUp(1, table, 1, 1, 79, 15, 0, 14, 4, 0, 8);
    EXPECT_EQ(std::string(menu.items[1]), std::string(79, 'w'));
}

TEST_F(MenuTest, SetUpResetsTheDriverAndSelectHidesAShownPointerWhileDrawing) {
    recordFromNow();
    MenuClass menu;  // the constructor resets the driver
    EXPECT_EQ(mouseFunctions(), (std::vector<uint16_t>{0, 0x14}));
    globalMouse.enable();
    setUpRoleMenu(menu);
    // Drops the calls made by enable and setUp, so that the list below holds those of select
    // alone.
    machine().interrupts.clear();
    pc.press({test::kEnter});
    menu.select(0);
    // Function 2 hides the pointer before the menu is drawn and 1 shows it again afterwards.
    EXPECT_EQ(mouseFunctions(), (std::vector<uint16_t>{2, 1}));
}

}  // namespace
}  // namespace ui_test
