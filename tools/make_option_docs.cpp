// SPDX-License-Identifier: GPL-2.0-or-later
// Writes the options and exit statuses of src/cli/option_table.cpp into the man page's OPTIONS
// and EXIT STATUS and the tables of docs/options.md, between their "begin"/"end" marker lines;
// with --check it changes nothing and fails when a file differs from what the tables make.
//   kvx_make_option_docs --write|--check SOURCE_DIR

#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>

#include "cli/option_table.h"

namespace {

using cli::ExitStatusHelp;
using cli::Option;
using cli::OptionGroup;
using options::Usage;

std::string sentence(std::string_view text, std::string_view more) {
    std::string out(text);
    if (!out.empty()) out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    out += '.';
    if (!more.empty()) out += ' ' + std::string(more);
    return out;
}

// roff: a minus in a word that starts with one (options, "- for standard input"), a hyphen in
// any other ("start-up"); backslashes doubled.
std::string roff(std::string_view text) {
    std::string out;
    bool dashWord = false;  // the current word starts with a dash
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool wordStart = i == 0 || text[i - 1] == ' ' || text[i - 1] == '(';
        if (wordStart) dashWord = c == '-';
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '-' && dashWord) {
            out += "\\-";
        } else {
            out += c;
        }
    }
    return out;
}

std::string manSynopsis(std::string_view name, const Usage& usage) {
    std::string out = "\\fB" + roff(name) + "\\fR";
    if (!usage.value.empty()) out += " \\fI" + roff(usage.value) + "\\fR";
    return out;
}

std::string manOptions() {
    std::string out;
    for (const OptionGroup& group : cli::optionGroups()) {
        out += ".SS \"" + std::string(group.heading) + "\"\n";
        for (const Option& option : group.options) {
            for (const Usage& usage : option.usages) {
                out += ".TP\n" + manSynopsis(option.name, usage) + '\n' +
                       roff(sentence(usage.text, usage.more)) + '\n';
            }
        }
        if (!group.note.empty()) out += ".PP\n" + roff(group.note) + '\n';
    }
    return out;
}

std::string manExitStatuses() {
    std::string out;
    for (const ExitStatusHelp& status : cli::exitStatuses()) {
        out += ".TP\n" + std::string(status.codes) + '\n' +
               roff(sentence(status.text, status.more)) + '\n';
    }
    return out;
}

// Markdown: a | would end a table cell, a \ would escape what follows.
std::string cell(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '|' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}

std::string readmeOptions() {
    std::string out;
    for (const OptionGroup& group : cli::optionGroups()) {
        out += "\n" + std::string(group.heading) + ":\n\n| Option | Meaning |\n|---|---|\n";
        for (const Option& option : group.options) {
            for (const Usage& usage : option.usages) {
                out += "| `" + cell(options::synopsis(option.name, usage)) + "` | " +
                       cell(sentence(usage.text, usage.more)) + " |\n";
            }
        }
        if (!group.note.empty()) out += '\n' + cell(group.note) + '\n';
    }
    return out + '\n';
}

std::string readmeExitStatuses() {
    std::string out = "\n| Status | When |\n|---|---|\n";
    for (const ExitStatusHelp& status : cli::exitStatuses()) {
        out += "| " + std::string(status.codes) + " | " + cell(sentence(status.text, status.more)) +
               " |\n";
    }
    return out + '\n';
}

// `text` with what lies between the line holding `begin` and the next line holding "end"
// replaced by `made`; false when the markers are missing.
bool replaceBetween(std::string& text, std::string_view begin, const std::string& made) {
    const size_t marker = text.find(begin);
    if (marker == std::string::npos) return false;
    const size_t from = text.find('\n', marker);
    const size_t endMarker = text.find(std::string(begin).replace(0, 5, "end"), from);
    if (from == std::string::npos || endMarker == std::string::npos) return false;
    const size_t to = text.rfind('\n', endMarker) + 1;
    text.replace(from + 1, to - (from + 1), made);
    return true;
}

struct Region {
    std::string_view begin;
    std::string (*make)();
};

// Makes the regions of one file; true when it is (or now is) as the tables make it.
bool update(const std::string& path, std::initializer_list<Region> regions, bool write) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "make_option_docs: cannot read %s\n", path.c_str());
        return false;
    }
    const std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string made = old;
    for (const Region& region : regions) {
        if (!replaceBetween(made, region.begin, region.make())) {
            std::fprintf(stderr, "make_option_docs: %s has no \"%.*s\" ... \"end\" lines\n",
                         path.c_str(), static_cast<int>(region.begin.size()), region.begin.data());
            return false;
        }
    }
    if (made == old) return true;
    if (!write) {
        std::fprintf(stderr,
                     "make_option_docs: %s does not match src/cli/option_table.cpp; run "
                     "build/tools/kvx_make_option_docs --write .\n",
                     path.c_str());
        return false;
    }
    std::ofstream(path, std::ios::binary) << made;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view mode = argc == 3 ? argv[1] : "";
    if (mode != "--write" && mode != "--check") {
        std::fputs("usage: kvx_make_option_docs --write|--check SOURCE_DIR\n", stderr);
        return 2;
    }
    const bool write = mode == "--write";
    const std::string root = argv[2];
    bool ok =
        update(root + "/kvxapp.1",
               {{"begin options", manOptions}, {"begin exit statuses", manExitStatuses}}, write);
    ok = update(root + "/docs/options.md",
                {{"begin options", readmeOptions}, {"begin exit statuses", readmeExitStatuses}},
                write) &&
         ok;
    return ok ? 0 : 1;
}
