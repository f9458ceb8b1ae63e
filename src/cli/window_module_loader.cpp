// SPDX-License-Identifier: GPL-2.0-or-later
#include "cli/window_module_loader.h"

#include <dlfcn.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "host/common/message.h"
#include "host/window/window_module.h"
#include "pc/exit_status.h"

namespace cli {
namespace {

// Where the module may be: beside the program (a build tree), and in the library folder the
// program is installed with (KVX_WINDOW_MODULE_DIR, relative to the program's folder).
std::vector<std::filesystem::path> moduleCandidates() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    const std::filesystem::path folder = program.parent_path();
    return {folder / host::kWindowModuleName,
            (folder / KVX_WINDOW_MODULE_DIR / host::kWindowModuleName).lexically_normal()};
}

int refuse(const std::string& why) {
    host::printMessage(why);
    return pc::statusCode(pc::ExitStatus::Refused);
}

}  // namespace

int runWindowModule(const pc::Profile& profile, const host::WindowOptions& options,
                    const std::function<void()>& program) {
    const std::vector<std::filesystem::path> candidates = moduleCandidates();
    for (const std::filesystem::path& candidate : candidates) {
        std::error_code error;
        if (!std::filesystem::exists(candidate, error)) continue;
        // Bound at once, so that a module of another build fails here with the symbol it lacks.
        void* module = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) return refuse(std::string("cannot load the window host: ") + dlerror());
        auto* run = reinterpret_cast<host::RunInWindow*>(dlsym(module, host::kWindowModuleEntry));
        if (!run) return refuse(std::string("cannot load the window host: ") + dlerror());
        // Never closed: the desktop's libraries it brought may keep threads and handlers.
        return run(profile, options, program);
    }
    return refuse(std::string("the window host is not installed: no ") + host::kWindowModuleName +
                  " in " +
                  (candidates.empty() ? std::string("kvxapp's folder")
                                      : candidates.back().parent_path().string()));
}

}  // namespace cli
