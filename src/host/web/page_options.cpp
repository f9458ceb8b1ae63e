// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/web/page_options.h"

#include <algorithm>

#include "options/machine_options.h"
#include "options/parse_options.h"

namespace host {
namespace {

// The page takes the machine's options; the headless and terminal ones mean nothing there.
const options::Option<pc::Profile>* machineOption(std::string_view name) {
    for (const auto& option : options::machineOptions().options) {
        // The table's names carry the command line's leading "--", which the page's names lack:
        // "cpu" matches "--cpu". The match is exact, case included.
        if (option.name.substr(2) == name) return &option;
    }
    return nullptr;
}

// "cpu, dos, ... and clock"
std::string machineOptionNames() {
    const auto& all = options::machineOptions().options;
    std::string names;
    for (size_t i = 0; i < all.size(); ++i) {
        names += i == 0 ? "" : i + 1 == all.size() ? " and " : ", ";
        names += all[i].name.substr(2);
    }
    return names;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Form encoding as browsers write a query: '+' a space, %XX a byte; a stray '%' stays itself.
std::string decodeComponent(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // The bound i + 2 < size makes sure that both digits exist, so "%4" at the end stays as
        // written.
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 &&
                   hexDigit(text[i + 2]) >= 0) {
            // "%2B" gives 2 * 16 + 11 = 43, a '+' that stays a plus, since decoded text is not
            // read again.
            out += static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

std::vector<std::string> argumentsFromQuery(std::string_view query, std::string* error,
                                            bool* virtualClock) {
    if (query.starts_with('?')) query.remove_prefix(1);
    std::vector<std::string> arguments;
    while (!query.empty()) {
        // The query is split at '&' and '=' before anything is decoded, so an encoded "%26" or
        // "%3D" stays inside its name or value. Without a further '&', find gives npos and the
        // minimum takes all that is left.
        const size_t end = std::min(query.find('&'), query.size());
        const std::string_view pair = query.substr(0, end);
        // The last pair has no '&' after it to skip, and removing more than the view holds would
        // be undefined.
        query.remove_prefix(std::min(end + 1, query.size()));
        if (pair.empty()) continue;
        const size_t equals = pair.find('=');
        const std::string name = decodeComponent(pair.substr(0, equals));
        const bool hasValue = equals != std::string_view::npos;
        const std::string value = hasValue ? decodeComponent(pair.substr(equals + 1)) : "";
        // Taken before the table is asked, and only without an '=': "virtual-clock=1" goes on to
        // the lookup like any other name.
        if (name == "virtual-clock" && !hasValue) {
            if (virtualClock) *virtualClock = true;
            continue;
        }
        if (!machineOption(name)) {
            if (error) {
                *error = "unknown option " + name.substr(0, 40) + " (the page takes " +
                         machineOptionNames() + ")";
            }
            // An empty query gives an empty list too, so only `error` tells the two apart.
            return {};
        }
        // A flag may be written ?no-vga or ?no-vga=; the parser answers a value given to it.
        arguments.push_back("--" + name + (hasValue && !value.empty() ? "=" + value : ""));
    }
    return arguments;
}

PageOptions pageOptions(std::string_view query) {
    PageOptions page;
    const std::vector<std::string> arguments =
        argumentsFromQuery(query, &page.error, &page.virtualClock);
    if (!page.ok()) return page;
    static const std::vector<options::OptionGroup<pc::Profile>> kGroups = {
        options::machineOptions()};
    page.error = options::parseOptions(kGroups, arguments, page.profile).error;
    // The parser is handed the profile to fill, so after an error whatever it had set is dropped
    // for the defaults.
    if (!page.ok()) page.profile = {};
    return page;
}

}  // namespace host
