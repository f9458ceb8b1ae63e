// SPDX-License-Identifier: GPL-2.0-or-later
// The whole program, headless, on any key script, in a scratch current directory and with a
// bound on machine time: it ends (returns, or runs out of keys or time), writes nothing outside
// the current directory, and leaves either no application file or a complete one whose name
// belongs to the handle written in it.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "app/application_file.h"
#include "app/program.h"
#include "host/headless/key_script.h"
#include "host/headless/run_headless.h"
#include "pc/cp437_names.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr size_t kMostKeys = 4000;
constexpr std::string_view kHandleLine = "Handle   :: ";
constexpr std::string_view kEndLine =
    "\xC4\xCD E\xFAN\xFA"
    "D   A\xF9P\xF9P\xF9L\xF9I\xF9"
    "C\xF9"
    "A\xF9T\xF9I\xF9O\xF9N \xCD\xC4\r\n";

// The scratch directory's "run" folder is the current directory of every run (only during the
// run: libFuzzer reads its inputs by relative paths); the scratch directory itself must hold
// nothing else afterwards.
const fs::path& scratch() {
    static const fs::path dir = [] {
        // Under $TMPDIR, which fuzz/run.sh points into its own work folder and removes.
        std::string pattern = (fs::temp_directory_path() / "kvx-program-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        fs::path d = pattern;
        fs::create_directory(d / "run");
        return d;
    }();
    return dir;
}

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void checkApplicationFile(const fs::directory_entry& entry) {
    if (!entry.is_regular_file() || entry.is_symlink()) std::abort();
    const std::string text = slurp(entry.path());
    if (text.size() < kEndLine.size() ||
        text.compare(text.size() - kEndLine.size(), kEndLine.size(), kEndLine) != 0)
        std::abort();  // not complete
    const size_t at = text.find(kHandleLine);
    if (at == std::string::npos) std::abort();
    const size_t from = at + kHandleLine.size();
    const std::string handle = text.substr(from, text.find("\r\n", from) - from);
    char name[13];
    makeFileName(handle.c_str(), name);
    if (entry.path().filename() != pc::cp437NameToUtf8(name)) std::abort();
    // A stem of at most four characters and "-KVX.APP".
    if (std::string_view(name).size() > 12) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path& dir = scratch();
    const host::KeyScript script =
        host::parseKeyScript(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!script.ok() || script.keys.size() > kMostKeys) return -1;  // not a script the CLI runs

    for (const auto& entry : fs::directory_iterator(dir / "run")) fs::remove_all(entry.path());
    pc::Profile profile;
    profile.cpu = pc::CpuKind::I80386;
    profile.startTime = pc::LocalDateTime{1991, 5, 21, 9, 4, 7, 2};
    const fs::path home = fs::current_path();
    fs::current_path(dir / "run");
    resetProgramState();
    host::HeadlessOptions options;
    options.keys = script.keys;
    options.machineTimeLimit = 15min;
    const int status = host::runHeadless(profile, options, runProgram);
    fs::current_path(home);
    // Returned, out of keys, or out of time: anything else is a failure of the run.
    if (status != 0 && status != 3 && status != 4) std::abort();

    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename() != "run") std::abort();  // written beside the directory
    }
    int files = 0;
    for (const auto& entry : fs::directory_iterator(dir / "run")) {
        if (++files > 1) std::abort();
        checkApplicationFile(entry);
    }
    return 0;
}
