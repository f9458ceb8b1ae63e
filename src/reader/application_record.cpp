// SPDX-License-Identifier: GPL-2.0-or-later
#include "reader/application_record.h"

#include <cstdio>

namespace reader {

const char* roleName(int role) {
    static const char* const kNames[8] = {"Coder",      "Courier",     "Crackist", "ANSI Artist",
                                          "VGA Artist", "Distro Site", "Supplier", "Other"};
    // The range test guards the table; a number outside 1 to 8 gives an empty text, never a null
    // pointer.
    return role >= 1 && role <= 8 ? kNames[role - 1] : "";
}

std::string dateText(const Application& a) {
    // Ten characters and the closing zero fit for a four-digit year; snprintf would cut a longer
    // text.
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", a.year, a.month, a.day);
    return text;
}

std::string timeText(const Application& a) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.%02d", a.hour, a.minute, a.second,
                  a.hundredths);
    return text;
}

std::string systemText(const Application& a) {
    // The record holds the digits after "80": 86 gives "8086", 486 gives "80486".
    return "80" + std::to_string(a.processor);
}

std::string phoneText(const Phone& p) {
    // The file's padding is not restored: 5, 12 and 34 give "(5) 12-34".
    return "(" + std::to_string(p.area) + ") " + std::to_string(p.exchange) + "-" +
           std::to_string(p.number);
}

}  // namespace reader
