// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Where a terminal too small for the screen should look. The view shows the part that holds
// the cursor; while the cursor is hidden (the role menu, the title), it shows where the screen
// last changed, so that a menu's highlight bar moved off the view brings the view along.

#include "host/terminal/screen_image.h"

namespace host {

class ViewFocus {
  public:
    // Gives a hidden cursor of `image` the place to look at: among the rows that changed since
    // the last image, the one whose colours now stand out from the rows around it (a moved
    // highlight bar), or where the view looked before. A change of the whole height (a new
    // picture, a cleared screen) is no place to look at. Colours that change through the DAC
    // (a fade) change no cell.
    void follow(ScreenImage& image);

  private:
    ScreenImage previous_;
    bool havePrevious_ = false;
    int column_ = 0, row_ = 0;
};

}  // namespace host
