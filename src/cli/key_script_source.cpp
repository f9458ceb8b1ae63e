// SPDX-License-Identifier: GPL-2.0-or-later
#include "cli/key_script_source.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

namespace cli {
namespace {

std::string withoutFinalLineBreak(std::string text) {
    if (text.ends_with("\r\n")) {
        text.resize(text.size() - 2);
    } else if (text.ends_with('\n')) {
        text.pop_back();
    }
    return text;
}

// Far more keys than any form takes: a file beyond it is the wrong file (or /dev/zero), and
// is not read into memory to find that out.
constexpr size_t kLongestScript = 16u << 20;

std::string tooLong(const std::string& what, std::optional<long long> size) {
    return "the key script " + what + " is too long: " +
           (size ? std::to_string(*size) + " bytes" : std::string("more than 16 MiB")) +
           " (at most 16 MiB, 16777216 bytes)";
}

// The whole stream, or an error naming why it could not be read. Plain stdio: a read that
// fails (a directory, a device error) is an answer here, never an exception.
KeyScriptText readAll(std::FILE* stream, const std::string& what) {
    struct stat st {};
    if (::fstat(::fileno(stream), &st) == 0 && S_ISREG(st.st_mode) &&
        static_cast<unsigned long long>(st.st_size) > kLongestScript)
        return {"", tooLong(what, st.st_size)};
    std::string text;
    char chunk[4096];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, stream)) > 0) {
        if (text.size() + got > kLongestScript) return {"", tooLong(what, std::nullopt)};
        text.append(chunk, got);
    }
    if (std::ferror(stream)) {
        return {"", "cannot read the key script " + what + ": " + std::strerror(errno)};
    }
    return {withoutFinalLineBreak(std::move(text)), ""};
}

}  // namespace

KeyScriptText readKeyScript(const CommandLine& line) {
    if (line.keys) return {*line.keys, ""};
    if (!line.keysFile) return {"", ""};  // no keys at all: the program runs until it waits
    if (*line.keysFile == "-") return readAll(stdin, "from standard input");
    std::FILE* file = std::fopen(line.keysFile->c_str(), "rb");
    if (!file) {
        return {"", "cannot read the key script " + *line.keysFile + ": " + std::strerror(errno)};
    }
    KeyScriptText result = readAll(file, *line.keysFile);
    std::fclose(file);
    return result;
}

}  // namespace cli
