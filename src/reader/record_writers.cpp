// SPDX-License-Identifier: GPL-2.0-or-later
#include "reader/record_writers.h"

namespace reader {
namespace {

// Collects a writer's whole output in one string: the three functions below differ only in the
// writer they make, which is fed each application and then finished, without which the table would
// print nothing.
template <typename MakeWriter>
std::string wholeText(const std::vector<ReadApplication>& applications, MakeWriter make) {
    std::string out;
    // The string is declared before the writer, so it outlives the sink's reference to it.
    const std::unique_ptr<RecordWriter> writer = make([&out](std::string_view text) {
        out += text;
        return true;
    });
    // This sink never refuses text, so the results are not checked.
    for (const ReadApplication& application : applications) writer->add(application);
    writer->finish();
    return out;
}

}  // namespace

std::string tableText(const std::vector<ReadApplication>& applications, int width,
                      ShownText shown) {
    return wholeText(applications,
                     [&](Output output) { return tableWriter(std::move(output), width, shown); });
}

std::string jsonText(const std::vector<ReadApplication>& applications) {
    return wholeText(applications, jsonWriter);
}

std::string csvText(const std::vector<ReadApplication>& applications) {
    return wholeText(applications, csvWriter);
}

}  // namespace reader
