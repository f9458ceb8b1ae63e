// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/terminal/key_decoder.h"

#include <cstdlib>

#include "host/common/cp437.h"
#include "host/common/utf8.h"
#include "host/terminal/key_table.h"

namespace host {
namespace {

constexpr std::string_view kPasteStart = "\x1b[200~";
constexpr std::string_view kPasteEnd = "\x1b[201~";
// An old-style mouse report: CSI M and three bytes of button, column and row, any values.
constexpr std::string_view kMouseReport = "\x1b[M";
constexpr size_t kMouseReportLength = 6;

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Bytes a UTF-8 character starting with `lead` takes; 0 for a byte no character starts with.
size_t utf8SequenceLength(uint8_t lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// The length of the CSI or SS3 sequence at the start of `s` (which starts with Esc and '['
// or 'O'), 0 when it is not complete yet. A byte that cannot be part of the sequence ends it
// before that byte.
size_t controlSequenceLength(std::string_view s) {
    size_t i = 2;
    if (s[1] == '[' && s.size() > 2 && s[2] == '[')  // the Linux console's "\e[[A"
        return s.size() >= 4 ? 4 : 0;
    for (; i < s.size(); ++i) {
        auto b = static_cast<uint8_t>(s[i]);
        if (b == '$' && s[1] == '[') return i + 1;  // rxvt ends Shift forms with '$'
        if (b >= 0x20 && b <= 0x3F) continue;       // parameters and intermediates
        if (b >= 0x40 && b <= 0x7E) return i + 1;   // the final byte
        return i;                                   // broken off
    }
    return 0;
}

}  // namespace

pc::Duration escTimeoutFromEnvironment(const char* escdelay) {
    if (escdelay && *escdelay) {
        char* end = nullptr;
        long ms = std::strtol(escdelay, &end, 10);
        if (*end == '\0' && ms >= 0 && ms <= 10000) return std::chrono::milliseconds(ms);
    }
    return KeyDecoder::kDefaultEscTimeout;
}

std::optional<pc::Duration> KeyDecoder::deadline() const {
    // A paste waits for its end marker however long it takes.
    if (pending_.empty() || inPaste_) return std::nullopt;
    return lastBytes_ + escTimeout_;
}

void KeyDecoder::feed(std::string_view bytes, pc::Duration now, std::vector<uint16_t>& keys,
                      std::vector<bool>* pasted) {
    if (bytes.empty()) return;
    expire(now, keys);  // what was pending before these bytes has timed out on its own
    if (pasted) pasted->resize(keys.size(), false);
    pending_.append(bytes);
    lastBytes_ = now;
    decode(keys, pasted);
}

void KeyDecoder::expire(pc::Duration now, std::vector<uint16_t>& keys) {
    if (pending_.empty() || inPaste_ || now < lastBytes_ + escTimeout_) return;
    if (pending_ == "\x1b") keys.push_back(kEscKey);
    if (pending_ == "\x1bO") keys.push_back(altKeyForLetter('O'));
    pending_.clear();
}

void KeyDecoder::decode(std::vector<uint16_t>& keys, std::vector<bool>* pasted) {
    while (!pending_.empty()) {
        const bool inPaste = inPaste_;
        const size_t before = keys.size();
        size_t used;
        if (inPaste) {
            used = decodePaste(keys);
        } else {
            auto b = static_cast<uint8_t>(pending_[0]);
            if (b == 0x1B)
                used = decodeEscape(keys);
            else if (b >= 0x80)
                used = decodeUtf8Char(keys);
            else {
                keys.push_back(keyForByte(b));
                used = 1;
            }
        }
        if (pasted) pasted->resize(pasted->size() + keys.size() - before, inPaste);
        if (used == 0) return;
        pending_.erase(0, used);
    }
}

size_t KeyDecoder::decodeEscape(std::vector<uint16_t>& keys) {
    if (pending_.size() < 2) return 0;
    char second = pending_[1];
    if (second == '[' || second == 'O') {
        size_t length = controlSequenceLength(pending_);
        if (length == 0) return 0;
        std::string_view sequence(pending_.data(), length);
        if (sequence == kMouseReport) {
            // A terminal left in mouse mode by an earlier program: its payload is no typing.
            return pending_.size() >= kMouseReportLength ? kMouseReportLength : 0;
        }
        if (sequence == kPasteStart) {
            inPaste_ = true;
        } else if (auto key = keyForSequence(sequence, dialect_)) {
            keys.push_back(*key);
        }
        // Anything else is a key this machine has not got: swallowed whole.
        return length;
    }
    if (isLetter(second)) {
        keys.push_back(altKeyForLetter(second));
        return 2;
    }
    if (second >= '0' && second <= '9') {
        keys.push_back(altKeyForDigit(second));
        return 2;
    }
    keys.push_back(kEscKey);  // Esc, then whatever follows on its own (another Esc too)
    return 1;
}

size_t KeyDecoder::decodeUtf8Char(std::vector<uint16_t>& keys) {
    size_t length = utf8SequenceLength(static_cast<uint8_t>(pending_[0]));
    if (length == 0) return 1;  // not a character: dropped
    if (pending_.size() < length) {
        for (size_t i = 1; i < pending_.size(); ++i)
            if ((static_cast<uint8_t>(pending_[i]) & 0xC0) != 0x80) return i;  // broken off
        return 0;
    }
    size_t pos = 0;
    std::string_view text(pending_.data(), length);
    if (auto c = decodeUtf8(text, pos)) {
        if (auto code = unicodeToCp437(*c); code && *code >= 0x80) keys.push_back(*code);
        return length;
    }
    return 1;
}

size_t KeyDecoder::decodePaste(std::vector<uint16_t>& keys) {
    auto b = static_cast<uint8_t>(pending_[0]);
    if (b == 0x1B) {
        std::string_view rest(pending_);
        if (rest.substr(0, kPasteEnd.size()) == kPasteEnd) {
            inPaste_ = false;
            return kPasteEnd.size();
        }
        if (kPasteEnd.substr(0, rest.size()) == rest) return 0;  // maybe the end, not all here
        return 1;  // an Esc in the pasted text types nothing
    }
    if (b >= 0x80) return decodeUtf8Char(keys);
    // Pasted text is only text: a newline, a tab or another control does not act as its key.
    if (b >= 0x20 && b < 0x7F) keys.push_back(keyForByte(b));
    return 1;
}

}  // namespace host
