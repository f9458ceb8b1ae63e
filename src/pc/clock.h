// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Machine time. Every device state is computed from a Clock on demand; nothing runs in a thread.

#include <chrono>
#include <cstdint>

#include "pc/machine_inside.h"

namespace pc {

using Duration = std::chrono::nanoseconds;

class Clock {
  public:
    virtual ~Clock() = default;
    // Time since the clock's own start; never goes backwards.
    virtual Duration now() const = 0;
    // True when waiting may simply move time forward (tests, headless runs).
    virtual bool isVirtual() const = 0;
    // A virtual clock jumps to `deadline`; the real clock does nothing (hosts sleep instead).
    virtual void advanceTo(Duration deadline) = 0;
};

class VirtualClock final : public Clock {
  public:
    Duration now() const override { return now_; }
    bool isVirtual() const override { return true; }
    void advanceTo(Duration deadline) override {
        if (deadline > now_) now_ = deadline;
    }
    void advanceBy(Duration d) { now_ += d; }

  private:
    Duration now_{0};
};

class RealClock final : public Clock {
  public:
    RealClock() : start_(std::chrono::steady_clock::now()) {}
    Duration now() const override {
        return std::chrono::duration_cast<Duration>(std::chrono::steady_clock::now() - start_);
    }
    bool isVirtual() const override { return false; }
    void advanceTo(Duration) override {}

  private:
    std::chrono::steady_clock::time_point start_;
};

}  // namespace pc
