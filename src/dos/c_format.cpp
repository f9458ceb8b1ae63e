// SPDX-License-Identifier: GPL-2.0-or-later
// snprintf and vsnprintf for the conversions the program uses: d i u x X c s %, with the flags
// - and 0, a width and a precision (either may be *), and the l and h length modifiers.

#include <cstdarg>
#include <cstddef>
#include <cstdint>

namespace {

// Formats into a buffer of fixed size while counting the full length the text would need. Each
// conversion is parsed into flags, width and precision, its characters are collected, and then
// padding, sign, zeros and text go out through one function that drops what does not fit. Digits
// are collected last first and reversed on output.
struct Output {
    char* buffer;
    size_t room;  // bytes the buffer holds, the terminator included
    size_t length = 0;
    // Counts even what it does not store, keeping one byte for the terminator. With room 4,
    // "hello" stores "hel" and the length becomes 5; with room 0 nothing is stored.
    void put(char c) {
        if (length + 1 < room) buffer[length] = c;
        ++length;
    }
    void repeat(char c, int times) {
        while (times-- > 0) put(c);
    }
};

// The digits of `value` in `base`, backwards; returns how many.
int digitsOf(uint32_t value, unsigned base, bool upper, char* out) {
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    int n = 0;
    // The body runs once even for 0, which therefore gives one digit. 42 in base 10 is stored as
    // '2', '4'.
    do {
        out[n++] = digits[value % base];
        value /= base;
    } while (value);
    return n;
}

}  // namespace

extern "C" int vsnprintf(char* buffer, size_t room, const char* format, va_list arguments) {
    Output out{buffer, room};
    for (const char* p = format; *p; ++p) {
        if (*p != '%') {
            out.put(*p);
            continue;
        }
        bool left = false, zero = false;
        for (++p; *p == '-' || *p == '0'; ++p) (*p == '-' ? left : zero) = true;
        // A precision of -1 means none was given, which differs from 0: "%.s" prints no
        // characters.
        int width = 0, precision = -1;
        if (*p == '*') {
            width = va_arg(arguments, int);
            // A negative width from the arguments means left alignment in its absolute value.
            if (width < 0) left = true, width = -width;
            ++p;
        }
        for (; *p >= '0' && *p <= '9'; ++p) width = width * 10 + (*p - '0');
        if (*p == '.') {
            precision = 0;
            if (*++p == '*') {
                precision = va_arg(arguments, int);
                ++p;
            }
            for (; *p >= '0' && *p <= '9'; ++p) precision = precision * 10 + (*p - '0');
        }
        while (*p == 'l' || *p == 'h') ++p;  // int and long are both 32 bits here
        // Enough for the longest case, the ten decimal digits of a 32-bit value; the sign is kept
        // apart.
        char digits[12];
        int count = 0;
        const char* text = digits;
        bool negative = false;
        switch (*p) {
            case 'd':
            case 'i': {
                const long value = va_arg(arguments, long);
                negative = value < 0;
                // Negating in unsigned arithmetic keeps the lowest value defined: -2147483648
                // gives 2147483648.
                count = digitsOf(
                    negative ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value), 10,
                    false, digits);
                break;
            }
            case 'u':
            case 'x':
            case 'X':
                count = digitsOf(va_arg(arguments, unsigned long), *p == 'u' ? 10 : 16, *p == 'X',
                                 digits);
                break;
            case 'c':
                digits[0] = static_cast<char>(va_arg(arguments, int));
                count = 1;
                break;
            // The precision is tested before the character is read, so text without a terminator
            // is fine when a precision bounds it.
            case 's': {
                text = va_arg(arguments, const char*);
                if (!text) text = "(null)";
                while ((precision < 0 || count < precision) && text[count]) ++count;
                break;
            }
            case '%':
                out.put('%');
                continue;
            default:  // an unknown conversion is written as it stands
                out.put('%');
                // When the format ends right after '%', stepping back lets the loop's own
                // increment land on the terminator instead of beyond it.
                if (!*p)
                    --p;
                else
                    out.put(*p);
                continue;
        }
        const bool number = *p != 's' && *p != 'c';
        int zeros = number && precision > count ? precision - count : 0;
        int padding = width - count - zeros - (negative ? 1 : 0);
        // The zero flag turns padding into zeros after the sign: "%05d" of -42 has padding 2 and
        // prints "-0042". A precision or left alignment cancels it.
        if (number && zero && !left && precision < 0 && padding > 0) zeros += padding, padding = 0;
        if (!left) out.repeat(' ', padding);
        if (negative) out.put('-');
        out.repeat('0', zeros);
        for (int i = 0; i < count; ++i) out.put(number ? digits[count - 1 - i] : text[i]);
        if (left) out.repeat(' ', padding);
    }
    // The terminator goes after the text, or into the last byte when the text was cut.
    if (room) buffer[out.length < room ? out.length : room - 1] = 0;
    // A result of room or more tells the caller the text was cut.
    return static_cast<int>(out.length);
}

extern "C" int snprintf(char* buffer, size_t room, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const int length = vsnprintf(buffer, room, format, arguments);
    va_end(arguments);
    return length;
}
