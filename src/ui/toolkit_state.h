// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The toolkit's module-level data, all of it in one value: the state at program start is the
// value-initialised ToolkitState (every field zero but for its own default), so that a reset
// is one assignment and a field added here cannot be left out of it. The program's code uses
// the toolkit's own names for the fields, bound here.

#include <cstdint>

#include "pc/api/far_address.h"
#include "ui/mouse_class.h"

struct ToolkitState {
    // The first cell of the text page (chosen by locateScreen at start-up).
    pc::FarAddress screenBase{0xB000, 0};
    MouseClass globalMouse;
    int16_t mouseInitialized = 0;
    int16_t mouseLastX = 0;
    int16_t mouseLastY = 0;
    // The eight box characters of the frame being drawn, loaded by selectBoxChars: top-left
    // corner, horizontal line, top-right corner, vertical line, bottom-left corner,
    // bottom-right corner, bracket left of the title, bracket right of the title.
    uint8_t boxChars[8] = {};
    // Whether runExitHooks has done globalMouse's exit work in this run.
    bool mouseExitWorkDone = false;
    // For tests: while true, every background allocation fails as if memory had run out.
    bool backgroundAllocationsFail = false;
};

extern ToolkitState toolkitState;

inline pc::FarAddress& screenBase = toolkitState.screenBase;
inline MouseClass& globalMouse = toolkitState.globalMouse;
inline int16_t& mouseInitialized = toolkitState.mouseInitialized;
inline int16_t& mouseLastX = toolkitState.mouseLastX;
inline int16_t& mouseLastY = toolkitState.mouseLastY;
inline uint8_t (&boxChars)[8] = toolkitState.boxChars;
namespace ui {
inline bool& mouseExitWorkDone = toolkitState.mouseExitWorkDone;
inline bool& backgroundAllocationsFail = toolkitState.backgroundAllocationsFail;
}  // namespace ui

// Back to the state at program start: the toolkit's data, and no new-handler. Each test builds
// a fresh machine and calls this first.
void resetToolkitState();
