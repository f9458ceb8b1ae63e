// SPDX-License-Identifier: GPL-2.0-or-later
// What a terminal is sent of a name or an answer: control characters escaped, never raw.

#include "host/common/terminal_text.h"

#include <gtest/gtest.h>

#include "host/common/message.h"

namespace {

TEST(TerminalText, EscapesControlCharactersAndKeepsEveryOtherCharacter) {
    const struct {
        std::string_view raw;
        const char* shown;
    } cases[] = {
        {"\x1b]0;owned\a-KVX.APP", "\\033]0;owned\\a-KVX.APP"},
        {"\x1b[2J", "\\033[2J"},
        {"a\nBL-KVX.APP  Courier", "a\\nBL-KVX.APP  Courier"},
        {"\t\r\b\f\v", "\\t\\r\\b\\f\\v"},
        {std::string_view("nul\0", 4), "nul\\000"},
        {"del\x7f", "del\\177"},
        {"csi\xc2\x9b"
         "2J",
         "csi\\302\\2332J"},                       // U+009B, the 8-bit CSI
        {"bad\xff\xc3", "bad\\377\\303"},          // not UTF-8
        {"back\\slash \\o/", "back\\slash \\o/"},  // nothing to escape: as it is
        {"a\\n\n", "a\\\\n\\n"},                   // escaped: its own \ doubled
        {"Zoë ─═ ∙·", "Zoë ─═ ∙·"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(host::terminalText(c.raw), c.shown);
    }
}

TEST(TerminalText, AMessageNamingAFileReachesStandardErrorEscaped) {
    testing::internal::CaptureStderr();
    host::printMessage("cannot write to \x1b[2Jx\ny");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "kvxapp: cannot write to \\033[2Jx\\ny\n");
}

}  // namespace
