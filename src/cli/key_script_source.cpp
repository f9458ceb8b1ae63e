#include "cli/key_script_source.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>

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

}  // namespace

KeyScriptText readKeyScript(const CommandLine& line) {
    if (line.keys) return {*line.keys, ""};
    if (!line.keysFile) return {"", ""};  // no keys at all: the program runs until it waits
    if (*line.keysFile == "-") {
        std::string text{std::istreambuf_iterator<char>(std::cin), {}};
        if (std::cin.bad()) return {"", "cannot read the key script from standard input"};
        return {withoutFinalLineBreak(std::move(text)), ""};
    }
    std::ifstream file(*line.keysFile, std::ios::binary);
    if (!file) {
        return {"", "cannot read the key script " + *line.keysFile + ": " + std::strerror(errno)};
    }
    std::string text{std::istreambuf_iterator<char>(file), {}};
    if (file.bad()) return {"", "cannot read the key script " + *line.keysFile};
    return {withoutFinalLineBreak(std::move(text)), ""};
}

}  // namespace cli
