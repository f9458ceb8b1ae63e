// SPDX-License-Identifier: GPL-2.0-or-later
// The out-of-memory handler, and what runs before and after the main routine.

#include <new>

#include "pc/run_stopped.h"
#include "ui/mouse.h"
#include "ui/program_hooks.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

// Checks how the program ends when memory runs out, and what the start-up and exit work do to the
// screen address, the new handler and the mouse driver. The new handler belongs to the whole
// process, so both fixtures remove it in their destructors; left in place, it would still be
// called for a failed allocation in a later test.
class OutOfMemoryTest : public UiTest {
  protected:
    ~OutOfMemoryTest() override { std::set_new_handler(nullptr); }
};

TEST_F(OutOfMemoryTest, ClearsTheScreenPrintsTheMessageAndExitsWithStatus1) {
    writeAt(5, 12, 7, 0, "old text");
    installOutOfMemory();
    const std::new_handler handler = std::get_new_handler();
    ASSERT_EQ(handler, &outOfMemory);
    try {
        // The handler leaves by throwing ProgramExit. If it returned, operator new would try the
        // same allocation again and could loop for ever.
        handler();
        FAIL() << "outOfMemory returned";
    } catch (const pc::ProgramExit& exit) {
        EXPECT_EQ(exit.exitStatus(), 1);
    }
    EXPECT_EQ(pc.textAt(1, 1, 35), "Could not allocate requested memory");
    EXPECT_EQ(pc.textAt(5, 12, 8), "        ");
}

class ProgramHooksTest : public UiTest {
  protected:
    ~ProgramHooksTest() override { std::set_new_handler(nullptr); }
};

TEST_F(ProgramHooksTest, StartUpLocatesTheScreenAndInstallsTheHandlerWithoutTheMouse) {
    resetToolkitState();
    recordFromNow();
    runStartUpHooks();
    EXPECT_EQ(screenBase, pc::MK_FP(0xB800, 0));
    EXPECT_EQ(std::get_new_handler(), &outOfMemory);
    EXPECT_TRUE(mouseCalls().empty());  // the driver is reset later, by the first user
    EXPECT_EQ(mouseInitialized, 0);
}

TEST_F(ProgramHooksTest, ExitWorkGivesTheDriverTheNullRoutineOnce) {
    runStartUpHooks();
    globalMouse.initialize();
    recordFromNow();
    runExitHooks();
    runExitHooks();
    // Two runs but one call: the second finds the work done and adds nothing.
    EXPECT_EQ(mouseCalls(), (std::vector<MouseCall>{{0x14, 0, 0, 0}}));
    EXPECT_EQ(globalMouse.disabled, 1);
}

TEST_F(ProgramHooksTest, ExitWorkRemovesAnInstalledHandlerAndHidesThePointer) {
    runStartUpHooks();
    globalMouse.initialize();
    globalMouse.enable();
    recordFromNow();
    runExitHooks();
    // The installed routine is withdrawn first, then the pointer hidden, and the last 0x14 is the
    // null routine that exit work also sends for a mouse never enabled.
    EXPECT_EQ(mouseFunctions(), (std::vector<uint16_t>{0x14, 2, 0x14}));
    EXPECT_EQ(globalMouse.handlerInstalled, 0);
    EXPECT_EQ(globalMouse.visible, 0);
    EXPECT_EQ(machine().mouse().handler, pc::FarAddress{});
}

}  // namespace
}  // namespace ui_test
