// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// One application file as the group reads it: the role, when and on what it was written, and
// every answer. Texts are the file's code page 437 characters in UTF-8, the padding blanks of
// the bracketed answers taken off.

#include <array>
#include <optional>
#include <string>

namespace reader {

struct Phone {
    int area = 0;
    int exchange = 0;
    int number = 0;
};

struct Board {
    std::string name;
    Phone phone;
    std::string nup;
};

struct Application {
    int role = 1;  // 1 Coder to 8 Other, as the role menu numbers them
    int year = 0, month = 0, day = 0;
    int hour = 0, minute = 0, second = 0, hundredths = 0;
    int processor = 0;  // 86, 286, 386 or 486
    std::string program;
    std::string handle;
    std::string realName;
    Phone voice;
    Phone data;
    std::string pastAffiliations;
    std::string presentAffiliations;
    std::array<std::string, 3> reasons;
    std::array<Board, 3> boards;
    std::optional<int> warezDays;  // a Courier's only
};

constexpr int kRoleCourier = 2;

// The role menu's name of a role: "Coder", ..., "Other".
const char* roleName(int role);
// "1991-05-21", "09:04:12.88", "80486", "(555) 123-4567".
std::string dateText(const Application& application);
std::string timeText(const Application& application);
std::string systemText(const Application& application);
std::string phoneText(const Phone& phone);

}  // namespace reader
