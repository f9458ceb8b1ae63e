// SPDX-License-Identifier: GPL-2.0-or-later
// atol and atof: leading white space, an optional sign, then digits (and for atof a fraction and
// an exponent); reading stops at the first character that does not fit.

#include <cstdint>

namespace {

bool isSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

const char* signOf(const char* p, bool* negative) {
    while (isSpace(*p)) ++p;
    *negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    return p;
}

}  // namespace

extern "C" long atol(const char* text) {
    bool negative;
    const char* p = signOf(text, &negative);
    uint32_t value = 0;  // wraps modulo 2^32, as the 16-bit era's library did
    for (; *p >= '0' && *p <= '9'; ++p) value = value * 10 + static_cast<uint32_t>(*p - '0');
    return static_cast<long>(negative ? 0u - value : value);
}

extern "C" int atoi(const char* text) {
    return static_cast<int>(atol(text));
}

extern "C" double atof(const char* text) {
    bool negative;
    const char* p = signOf(text, &negative);
    double value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) value = value * 10 + (*p - '0');
    if (*p == '.') {
        double scale = 0.1;
        for (++p; *p >= '0' && *p <= '9'; ++p, scale /= 10) value += (*p - '0') * scale;
    }
    if (*p == 'e' || *p == 'E') {
        bool negativeExponent;
        const char* e = signOf(p + 1, &negativeExponent);
        if (*e >= '0' && *e <= '9') {
            int exponent = 0;
            for (; *e >= '0' && *e <= '9' && exponent < 400; ++e)
                exponent = exponent * 10 + (*e - '0');
            while (exponent--) value = negativeExponent ? value / 10 : value * 10;
        }
    }
    return negative ? -value : value;
}
