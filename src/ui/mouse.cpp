// SPDX-License-Identifier: GPL-2.0-or-later
// MouseClass: the mouse driver (int 0x33) through the object's register block.

#include "ui/mouse.h"

#include "pc/api/dos.h"
#include "ui/click_handler.h"
#include "ui/primitives.h"

namespace {

// Interrupt 0x33 with the register block and ES, the block taking back what the driver returns.
void callDriverWithSegment(MouseClass& mouse, uint16_t es) {
    pc::REGS registers{};
    registers.x.ax = mouse.regAx;
    registers.x.bx = mouse.regBx;
    registers.x.cx = mouse.regCx;
    registers.x.dx = mouse.regDx;
    registers.x.es = es;
    pc::int86(0x33, &registers, &registers);
    mouse.regAx = registers.x.ax;
    mouse.regBx = registers.x.bx;
    mouse.regCx = registers.x.cx;
    mouse.regDx = registers.x.dx;
}

}  // namespace

void MouseClass::callDriver() {
    callDriverWithSegment(*this, 0);
}

int MouseClass::initialize() {
    regAx = regBx = regCx = regDx = 0;
    callDriver();
    const int status = regAx;
    visible = 0;  // the reset leaves the driver's pointer hidden
    pressTime = previousPressTime = static_cast<int32_t>(getTicks());
    disabled = 0;
    mouseInitialized = 1;
    handlerInstalled = 0;
    doubleClick = 0;
    disable();
    return status;
}

void MouseClass::enable() {
    regAx = 0x20;
    callDriver();
    disabled = 0;
    show();
    previousPressTime = 0;
    pressTime = static_cast<int32_t>(getTicks());
    installClickHandler(2, pc::farCallAddress(clickHandler));
}

void MouseClass::disable() {
    hide();
    disabled = 1;
    removeClickHandler();
}

// The driver keeps a show counter; calling it only on a change of `visible` means it never
// gets two shows or two hides in a row, so drawing code may nest hide and show freely.
void MouseClass::show() {
    if (visible != 0 || disabled != 0) return;
    regAx = 1;
    callDriver();
    visible = 1;
}

void MouseClass::hide() {
    if (visible != 1) return;
    regAx = 2;
    callDriver();
    visible = 0;
}

// Without a driver the interrupt leaves the registers as they were: cleared first, they then
// report no button at (0, 0).
void MouseClass::readStatus() {
    regAx = 3;
    regBx = regCx = regDx = 0;
    callDriver();
    buttons = static_cast<int16_t>(regBx);
    x = static_cast<int16_t>(regCx);
    y = static_cast<int16_t>(regDx);
    mouseLastX = x;
    mouseLastY = y;
}

int MouseClass::leftButtonDown() {
    readStatus();
    return buttons == 1 ? 1 : 0;
}

int MouseClass::rightButtonDown() {
    readStatus();
    return buttons == 2 ? 1 : 0;
}

int MouseClass::getX() {
    readStatus();
    return x;
}

int MouseClass::getY() {
    readStatus();
    return y;
}

void MouseClass::setPosition(int newX, int newY) {
    callWithPair(4, newX, newY);
}

void MouseClass::setHorizontalRange(int minimum, int maximum) {
    callWithPair(7, minimum, maximum);
}

void MouseClass::setVerticalRange(int minimum, int maximum) {
    callWithPair(8, minimum, maximum);
}

// The functions that take two numbers take them in CX and DX.
void MouseClass::callWithPair(uint16_t function, int first, int second) {
    regAx = function;
    regCx = static_cast<uint16_t>(first);
    regDx = static_cast<uint16_t>(second);
    callDriver();
}

// Issued directly: the driver hides its pointer by itself inside the area, so neither the
// register block nor `visible` changes.
void MouseClass::setExclusionArea(int left, int top, int right, int bottom) {
    pc::REGS registers{};
    registers.x.ax = 0x10;
    registers.x.cx = static_cast<uint16_t>(left);
    registers.x.dx = static_cast<uint16_t>(top);
    registers.x.si = static_cast<uint16_t>(right);
    registers.x.di = static_cast<uint16_t>(bottom);
    pc::int86(0x33, &registers, &registers);
}

// The handler is called from the main flow only (the driver never runs native code
// asynchronously), so reading and clearing the flag needs no hold-off.
int MouseClass::takeDoubleClick() {
    const int taken = doubleClick;
    doubleClick = 0;
    return taken;
}

// The driver hands back its previous routine and mask; they are dropped.
void MouseClass::installClickHandler(int eventMask, pc::FarAddress routine) {
    regAx = 0x14;
    regCx = static_cast<uint16_t>(eventMask);
    regDx = routine.offset;
    callDriverWithSegment(*this, routine.segment);
    handlerMask = static_cast<int16_t>(eventMask);
    handlerInstalled = 1;
}

void MouseClass::removeClickHandler() {
    regAx = 0x14;
    regCx = 0;
    regDx = 0;
    callDriverWithSegment(*this, 0);
    handlerInstalled = 0;
}
