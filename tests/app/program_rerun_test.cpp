// SPDX-License-Identifier: GPL-2.0-or-later
// The whole program twice in one process, as the tests run it: after resetProgramState the
// second run is the first once more, call for call, so nothing a run leaves in the layers'
// state reaches the next.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/program.h"
#include "pc/run_stopped.h"
#include "support/test_files.h"
#include "support/test_machine.h"

namespace {

// Runs the program twice with the same scripted keys and compares what each run left behind:
// interrupt calls, port accesses, the text screen and the files written. runOnce gathers these
// into a ProgramRun, with a machine and a scratch directory of its own; the test then holds the
// second record against the first, in order.
struct ProgramRun {
    std::vector<pc::InterruptCall> interrupts;
    std::vector<pc::PortAccess> ports;
    std::string screen;
    std::string file;
};

ProgramRun runOnce() {
    test::ScratchDirectory scratch{test::ScratchDirectory::Use::Entered};
    resetProgramState();
    test::TestMachine t;
    t.machine.recordInterrupts = true;
    t.machine.recordPorts = true;
    t.press({test::kEnter, test::kEnter, test::kEnter});
    t.type("Nova");
    t.press({test::kEnter});
    for (int i = 0; i < 27; ++i) t.press({test::kEsc});
    // The program may end by throwing ProgramExit; it is caught here so that the records can still
    // be gathered.
    try {
        runProgram();
    } catch (const pc::ProgramExit&) {
    }
    ProgramRun run{t.machine.interrupts, t.machine.ports, t.textAt(1, 1, 80 * 25), ""};
    // Each file adds its name and its contents, so a changed name counts as a difference too.
    for (const auto& entry : std::filesystem::directory_iterator(scratch.path()))
        run.file += entry.path().filename().string() + "\n" + test::readFile(entry.path());
    return run;
}

// Compares the interrupt number, ax in and out, and bx out; differences in other registers go
// unnoticed.
bool sameCalls(const std::vector<pc::InterruptCall>& a, const std::vector<pc::InterruptCall>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].number != b[i].number || a[i].in.x.ax != b[i].in.x.ax ||
            a[i].out.x.ax != b[i].out.x.ax || a[i].out.x.bx != b[i].out.x.bx)
            return false;
    }
    return true;
}

TEST(ProgramRerun, ASecondRunInOneProcessIsTheFirstOnceMore) {
    const ProgramRun first = runOnce();
    const ProgramRun second = runOnce();
    ASSERT_NE(first.file, "") << "the run wrote no file";
    EXPECT_EQ(second.file, first.file);
    EXPECT_EQ(second.screen, first.screen);
    EXPECT_TRUE(sameCalls(second.interrupts, first.interrupts))
        << first.interrupts.size() << " calls, then " << second.interrupts.size();
    // Has to hold before the loop, which uses one index for both logs.
    ASSERT_EQ(second.ports.size(), first.ports.size());
    for (size_t i = 0; i < first.ports.size(); ++i) {
        ASSERT_EQ(second.ports[i].port, first.ports[i].port) << "access " << i;
        ASSERT_EQ(second.ports[i].value, first.ports[i].value) << "access " << i;
    }
}

}  // namespace
