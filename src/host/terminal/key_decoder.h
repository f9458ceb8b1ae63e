// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Terminal bytes to PC keys. Bytes may arrive split across reads at any point; an Esc that is
// not followed by more within the Esc timeout is the Esc key.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/terminal/key_table.h"
#include "pc/clock.h"

namespace host {

class KeyDecoder {
  public:
    static constexpr pc::Duration kDefaultEscTimeout = std::chrono::milliseconds(25);

    explicit KeyDecoder(pc::Duration escTimeout = kDefaultEscTimeout) : escTimeout_(escTimeout) {}

    // Bytes read at `now`; appends the keys they complete to `keys`, and to `pasted` (when
    // given) for each of them whether it came inside a bracketed paste.
    void feed(std::string_view bytes, pc::Duration now, std::vector<uint16_t>& keys,
              std::vector<bool>* pasted = nullptr);
    // Resolves what is still pending once the Esc timeout has passed: a lone Esc becomes the
    // Esc key, Esc and 'O' Alt and O, an unfinished sequence is dropped.
    void expire(pc::Duration now, std::vector<uint16_t>& keys);
    // When expire() has something to do; nothing while no bytes are pending.
    std::optional<pc::Duration> deadline() const;
    bool inPaste() const { return inPaste_; }
    // The terminal's own forms of keys, once it is known which terminal it is.
    void setDialect(KeyDialect dialect) { dialect_ = dialect; }

  private:
    void decode(std::vector<uint16_t>& keys, std::vector<bool>* pasted);
    // Each returns the number of bytes of `pending_` it used, 0 when it needs more.
    size_t decodeEscape(std::vector<uint16_t>& keys);
    size_t decodeUtf8Char(std::vector<uint16_t>& keys);
    size_t decodePaste(std::vector<uint16_t>& keys);

    pc::Duration escTimeout_;
    std::string pending_;
    pc::Duration lastBytes_{};
    bool inPaste_ = false;
    KeyDialect dialect_;
};

// The Esc timeout: ESCDELAY (milliseconds, as curses reads it) when set and sane, else 25 ms.
pc::Duration escTimeoutFromEnvironment(const char* escdelay);

}  // namespace host
