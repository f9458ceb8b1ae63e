// SPDX-License-Identifier: GPL-2.0-or-later
// kvxapp in a web page: the address's query gives the machine's options, the program runs on
// the real clock with the page as its host, and the file it writes is offered as a download.

#include <emscripten.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "app/program.h"
#include "host/common/text_keys.h"
#include "host/web/application_file_text.h"
#include "host/web/browser/page_bridge.h"
#include "host/web/browser/web_host.h"
#include "host/web/dom_keys.h"
#include "host/web/page_options.h"
#include "pc/machine.h"
#include "pc/run_stopped.h"

namespace {

// The program writes its file in the current directory: one of its own in the page's memory
// file system, so that whatever appears there is what the program wrote.
constexpr const char* kRunDirectory = "/kvxapp";

host::WebHost* page = nullptr;

// Runs the program to its end; "" when it ended as it should, else what ended it.
std::string runToEnd() {
    try {
        runProgram();
        return "";
    } catch (const pc::ProgramExit& exit) {
        return exit.exitStatus() == 0
                   ? ""
                   : "the program ended with exit status " + std::to_string(exit.exitStatus());
    } catch (const std::exception& failure) {
        return std::string("the run failed: ") + failure.what();
    }
}

void offerWrittenFiles() {
    namespace fs = std::filesystem;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(kRunDirectory, error)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream file(entry.path(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(file), {}};
        const std::string name = entry.path().filename().string();
        kvx_offer_file(name.c_str(), reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                       host::applicationFileText(bytes).c_str());
    }
}

}  // namespace

extern "C" {

// A keydown (`down` 1) or keyup in the page: 1 when the program takes the key (the page then
// keeps it from the browser), 0 when it is the browser's. Either tells which modifiers are held.
EMSCRIPTEN_KEEPALIVE int kvx_key_event(const char* key, int down, int shift, int ctrl, int alt,
                                       int meta) {
    const host::DomKeyEvent event{key, shift != 0, ctrl != 0, alt != 0, meta != 0};
    if (!page) return 0;
    page->holdModifiers(host::biosKeyboardFlags(event));
    const uint16_t pcKey = host::pcKeyForDomEvent(event);
    if (pcKey == 0 || down == 0) return pcKey != 0;
    page->type(pcKey);
    return 1;
}

// Text pasted into the page, or typed into its text input: typed ahead as its keys. 1 when the
// program takes it.
EMSCRIPTEN_KEEPALIVE int kvx_paste(const char* utf8) {
    if (!page) return 0;
    for (uint16_t key : host::keysForText(utf8)) page->type(key, host::Arrival::Pasted);
    return 1;
}

// The page's audio may run now (after the first key), at `sampleRate`.
EMSCRIPTEN_KEEPALIVE void kvx_audio_start(int sampleRate) {
    if (page) page->speaker().start(sampleRate);
}

// The next `frames` samples for Web Audio, from -1 to 1; null once the run is over.
EMSCRIPTEN_KEEPALIVE const float* kvx_audio_render(int frames) {
    if (!page || frames <= 0) return nullptr;
    return page->speaker().next(static_cast<size_t>(frames)).data();
}

}  // extern "C"

int main(int argc, char** argv) {
    const host::PageOptions options = host::pageOptions(argc > 1 ? argv[1] : "");
    if (!options.ok()) {
        kvx_show_error(("kvxapp: " + options.error).c_str());
        return 2;
    }
    mkdir(kRunDirectory, 0755);
    if (chdir(kRunDirectory) != 0) {
        kvx_show_error("kvxapp: the page's memory file system is not usable");
        return 1;
    }
    pc::RealClock realClock;
    pc::VirtualClock virtualClock;
    pc::Clock& clock = options.virtualClock ? static_cast<pc::Clock&>(virtualClock) : realClock;
    host::WebHost host(clock);
    page = &host;
    kvx_host_ready();  // the keys typed while the page loaded come now
    std::string ending;
    {
        // The machine holds its whole megabyte of memory: too big for the stack.
        auto machine = std::make_unique<pc::Machine>(options.profile, clock, &host);
        ending = runToEnd();
        host.tone(0);
        host.present(*machine);  // the last screen, as the program left it
    }
    page = nullptr;
    offerWrittenFiles();
    kvx_show_end(ending.empty() ? "" : ("kvxapp: " + ending).c_str());
    return ending.empty() ? 0 : 1;
}
