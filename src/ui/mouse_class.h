// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// MouseClass: the mouse driver (int 0x33) for the toolkit, through a register block. The one
// instance, globalMouse, is part of the toolkit's state (ui/toolkit_state.h).

#include <cstdint>

#include "pc/api/far_address.h"

class MouseClass {
  public:
    MouseClass() {}  // sets nothing: the static instance starts zero-filled
    ~MouseClass();

    void callDriver();
    int initialize();
    void enable();
    void disable();
    void show();
    void hide();
    void readStatus();
    int leftButtonDown();
    int rightButtonDown();
    int getX();
    int getY();
    void setPosition(int x, int y);
    void setHorizontalRange(int minimum, int maximum);
    void setVerticalRange(int minimum, int maximum);
    void setExclusionArea(int left, int top, int right, int bottom);
    int takeDoubleClick();
    void installClickHandler(int eventMask, pc::FarAddress routine);
    void removeClickHandler();

    int16_t visible;
    int16_t x;
    int16_t y;
    uint16_t regAx, regBx, regCx, regDx;
    int16_t buttons;
    int16_t disabled;
    int16_t handlerInstalled;
    int16_t handlerMask;
    int32_t pressTime;
    int32_t previousPressTime;
    int16_t doubleClick;

  private:
    void callWithPair(uint16_t function, int first, int second);
};

// The routine the driver calls on a left-button press (never registered by this program).
void clickHandler();
