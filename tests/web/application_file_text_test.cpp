// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/web/application_file_text.h"

#include <gtest/gtest.h>

namespace host {
namespace {

TEST(ApplicationFileText, CodePage437LinesAsUnicodeLines) {
    const struct {
        std::string bytes;
        std::string text;
    } cases[] = {
        {"", ""},
        {"Handle: Blue Lynx\r\n", "Handle: Blue Lynx\n"},
        {"a\r\nb\r\n\r\nc", "a\nb\n\nc"},
        {"lone\nfeed", "lone\nfeed"},
        {"a\rb",
         "a\xE2\x99\xAA"
         "b"},  // a lone CR is the note the PC draws for it
        {"\xC4\xCD C\xFAO\xFAU \xCD\xC4",
         "\xE2\x94\x80\xE2\x95\x90 C\xC2\xB7O\xC2\xB7U \xE2\x95\x90\xE2\x94\x80"},
        {"\xDB\xB0\xB2", "\xE2\x96\x88\xE2\x96\x91\xE2\x96\x93"},
    };
    for (const auto& c : cases) EXPECT_EQ(applicationFileText(c.bytes), c.text) << c.bytes;
}

}  // namespace
}  // namespace host
