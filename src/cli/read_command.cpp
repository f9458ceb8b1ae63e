// SPDX-License-Identifier: GPL-2.0-or-later
#include "cli/read_command.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "cli/folder_listing.h"
#include "host/common/message.h"
#include "host/common/terminal_text.h"
#include "host/common/utf8.h"
#include "pc/exit_status.h"
#include "pc/file_size_signal.h"
#include "reader/application_reader.h"
#include "reader/record_writers.h"

namespace cli {
namespace {

enum class Format { Table, Json, Csv };

struct FileBytes {
    std::string bytes;
    std::string refusal;  // why it was not read; empty when it was
};

// A regular file only, and no more than one byte past the largest an application file may be:
// a directory, a device or a pipe is refused before it is opened (a device's open alone may do
// something), and a file that turns into one between the look and the open is refused after.
FileBytes readFileBytes(const std::string& name) {
    auto kind = [](const struct stat& st) -> std::string {
        if (S_ISDIR(st.st_mode)) return "a directory, not an application file";
        if (!S_ISREG(st.st_mode)) return "a device or a pipe, not an application file";
        return "";
    };
    struct stat st {};
    if (stat(name.c_str(), &st) != 0) return {"", std::strerror(errno)};
    if (std::string why = kind(st); !why.empty()) return {"", why};
    const int fd = open(name.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return {"", std::strerror(errno)};
    FileBytes file;
    if (fstat(fd, &st) != 0) {
        file.refusal = std::strerror(errno);
    } else if (std::string why = kind(st); !why.empty()) {
        file.refusal = why;
    } else {
        file.bytes.resize(reader::kMaxFileBytes + 1);
        size_t got = 0;
        while (got < file.bytes.size()) {
            const ssize_t n = read(fd, file.bytes.data() + got, file.bytes.size() - got);
            if (n == 0) break;
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                file.refusal = std::strerror(errno);
                break;
            }
            got += static_cast<size_t>(n);
        }
        file.bytes.resize(got);
    }
    close(fd);
    return file;
}

// The name as given, in UTF-8: bytes that are not are shown as U+FFFD, so that the table, the
// JSON and the messages stay valid UTF-8.
std::string shownName(std::string_view name) {
    std::string out;
    for (size_t at = 0; at < name.size();) {
        const size_t start = at;
        if (host::decodeUtf8(name, at)) {
            out += name.substr(start, at - start);
        } else {
            out += "\uFFFD";
            ++at;
        }
    }
    return out;
}

// COLUMNS when it is set, else the terminal's own width, else 80 (output to a file or a pipe).
int outputWidth() {
    if (const char* columns = std::getenv("COLUMNS")) {
        char* end = nullptr;
        const long width = std::strtol(columns, &end, 10);
        if (end != columns && *end == '\0' && width > 0 && width < 100000)
            return static_cast<int>(width);
    }
    struct winsize size {};
    if (isatty(STDOUT_FILENO) && ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    return 80;
}

bool outputFailed() {
    host::printMessage(std::string("read: cannot write the output: ") + std::strerror(errno));
    return false;
}

// Standard output, a piece at a time; false (after saying so) when a piece did not reach it.
bool writeOutput(std::string_view text) {
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() || outputFailed();
}

bool flushOutput() {
    return (std::fflush(stdout) == 0 && !std::ferror(stdout)) || outputFailed();
}

// A file whose name looks like an option (a folder's *-KVX.APP may hold -x-KVX.APP): how to
// name it; "" when `argument` names no file.
std::string fileNamedLikeAnOption(const std::string& argument) {
    struct stat st {};
    if (lstat(argument.c_str(), &st) != 0) return "";
    return "; to read the file " + shownName(argument) + ", put -- before the files or write ./" +
           shownName(argument);
}

int refuse(const std::string& why) {
    host::printMessage("read: " + why);
    return pc::statusCode(pc::ExitStatus::Refused);
}

}  // namespace

std::string readHelpText() {
    return R"(Usage: kvxapp read [--format table|json|csv] FILE|FOLDER...
Reads application files (NAME-KVX.APP) back and writes their answers to standard
output in UTF-8, one file after the other in the order given. A folder (as a
door's spool, kvxapp read /var/spool/kvxapp) gives its *-KVX.APP files, oldest
first.

  --format table            a row per file with the columns that fit the
                            terminal (COLUMNS, else its width, else 80); the
                            default
  --format json             an array of one object per file
  --format csv              a header row and a row per file (RFC 4180); a cell
                            that begins with =, +, -, @, a tab or a CR (which
                            a spreadsheet would run as a formula) is written
                            as text, quoted, with a ' before it; a whole
                            number such as -99 stays a number. The table and
                            JSON show such an answer as it is
  --help                    show this help and exit

A file whose name begins with - is named after -- or as ./NAME:
  kvxapp read ./*-KVX.APP

A file that is not an application file as the program writes it is reported on
standard error as NAME:LINE: and what was expected there; the other files are
still read. A device or a file over 64 KiB is not read. Names and
answers reach a terminal with their control characters escaped (\033, \n).

Exit status: 0 every file read; 1 the output could not be written; 2 a bad
command line, or a file that could not be read.
)";
}

int runReadCommand(std::span<const std::string> arguments) {
    Format format = Format::Table;
    std::vector<std::string_view> names;  // no copies: there may be many thousands
    names.reserve(arguments.size());
    bool options = true;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (options && argument == "--") {
            options = false;
        } else if (options && argument == "--help") {
            return writeOutput(readHelpText()) && flushOutput()
                       ? 0
                       : pc::statusCode(pc::ExitStatus::Failed);
        } else if (options && (argument == "--format" || argument.starts_with("--format="))) {
            std::string value;
            if (argument == "--format") {
                if (i + 1 == arguments.size()) return refuse("--format needs table, json or csv");
                value = arguments[++i];
            } else {
                value = argument.substr(std::strlen("--format="));
            }
            if (value == "table") {
                format = Format::Table;
            } else if (value == "json") {
                format = Format::Json;
            } else if (value == "csv") {
                format = Format::Csv;
            } else {
                return refuse("--format " + shownName(value) + ": expected table, json or csv" +
                              fileNamedLikeAnOption(argument));
            }
        } else if (options && argument.size() > 1 && argument[0] == '-') {
            return refuse("unknown option " + shownName(argument) +
                          " (kvxapp read --help lists them)" + fileNamedLikeAnOption(argument));
        } else {
            names.push_back(argument);
        }
    }
    if (names.empty()) return refuse("name the application files to read (as ./*-KVX.APP)");

    // Under a file size limit (ulimit -f) the output's write fails, with its message.
    const pc::FileSizeSignalHeld held;
    const std::unique_ptr<reader::RecordWriter> writer =
        format == Format::Json ? reader::jsonWriter(writeOutput)
        : format == Format::Csv
            ? reader::csvWriter(writeOutput)
            : reader::tableWriter(writeOutput, outputWidth(), host::terminalText);
    bool allRead = true, written = true;
    const std::vector<ListedName> listed = listNames(names);
    for (size_t i = 0; i < listed.size() && written; ++i) {
        const std::string& name = listed[i].name;
        const std::string shown = shownName(name);
        const FileBytes file =
            listed[i].refusal.empty() ? readFileBytes(name) : FileBytes{"", listed[i].refusal};
        const reader::ReadResult result =
            file.refusal.empty() ? reader::readApplication(file.bytes) : reader::ReadResult{};
        if (result.ok()) {
            written = writer->add({shown, *result.application});
            continue;
        }
        allRead = false;
        const std::string line = file.refusal.empty() ? reader::describeError(shown, result.error)
                                                      : shown + ": " + file.refusal;
        const std::string escaped = host::terminalText(line) + "\n";
        std::fwrite(escaped.data(), 1, escaped.size(), stderr);
    }
    if (!written || !writer->finish() || !flushOutput())
        return pc::statusCode(pc::ExitStatus::Failed);
    return allRead ? 0 : pc::statusCode(pc::ExitStatus::Refused);
}

}  // namespace cli
