#pragma once
// A host with no terminal: keys from a script typed into the BIOS buffer as a person types
// ahead (a key goes in only while the buffer has room), time on a virtual clock that jumps to
// each deadline, nothing shown and nothing sounded.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "pc/host.h"

namespace host {

class HeadlessHost final : public pc::Host {
  public:
    explicit HeadlessHost(std::vector<uint16_t> keys) : keys_(std::move(keys)) {}

    void present(pc::Machine&) override {}
    void wait(pc::Machine& machine, pc::Duration deadline, pc::WaitReason why) override;
    bool moreInputPossible() const override { return next_ < keys_.size(); }
    void tone(unsigned) override {}

    size_t keysDelivered() const { return next_; }

  private:
    std::vector<uint16_t> keys_;
    size_t next_ = 0;
};

}  // namespace host
