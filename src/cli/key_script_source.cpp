// SPDX-License-Identifier: GPL-2.0-or-later
#include "cli/key_script_source.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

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

// The whole stream, or an error naming why it could not be read. Plain stdio: a read that
// fails (a directory, a device error) is an answer here, never an exception.
KeyScriptText readAll(std::FILE* stream, const std::string& what) {
    std::string text;
    char chunk[4096];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, stream)) > 0) text.append(chunk, got);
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
