// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// SDL's video on the display the environment names, for the length of a run. Left to itself
// SDL tries each of its drivers in turn, each failure leaving its own lines on standard error,
// and ends on one that shows nothing; here the display named is tried alone, and named in the
// message when it cannot be opened. SDL's own log lines are not shown: what the person needs
// to know comes as kvxapp's one message.

#include <string>

namespace host {

class DisplayConnection {
  public:
    DisplayConnection();
    ~DisplayConnection();
    DisplayConnection(const DisplayConnection&) = delete;
    DisplayConnection& operator=(const DisplayConnection&) = delete;

    bool ok() const { return failure_.empty(); }
    // Why no window can be opened, as "cannot open display :93".
    const std::string& failure() const { return failure_; }

  private:
    std::string failure_;
    bool initialised_ = false;
};

// From now on an X server that goes away (killed, its connection lost) ends the process with
// "the display went away" and status 129, as a hangup does; Xlib would print its own lines
// and end with 1. A local server that is still there and cut the connection itself (xkill,
// xdotool windowkill) closed the window from outside: "the window was closed", 129. Nothing
// when the display is not X's.
void endWhenTheDisplayGoesAway();

// From now on, with the window open, an error the X server reports (the window destroyed from
// outside, as xdotool windowclose does) ends the process with "the window was closed" and
// status 129, as closing the window does; Xlib would print its own lines and end with 1.
void endWhenTheWindowGoesAway();

}  // namespace host
