// SPDX-License-Identifier: GPL-2.0-or-later
#include "reader/page_reader.h"

#include <string>
#include <vector>

#include "reader/application_reader.h"
#include "reader/record_writers.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#define KVX_EXPORT EMSCRIPTEN_KEEPALIVE
#else
#define KVX_EXPORT
#endif

namespace {

// Gathers the results of successive page calls in one static object: each add appends either a
// record or an error, and the table and CSV calls render what has built up. Both of those store
// their text in answer and return a pointer into it, so a later call to either, or a clear, ends
// the life of the earlier pointer.
struct PageFiles {
    std::vector<reader::ReadApplication> read;
    std::vector<std::string> errors;
    std::string answer;  // what the last call handed back
};

PageFiles& files() {
    static PageFiles kFiles;
    return kFiles;
}

std::string jsonArray(const std::vector<std::string>& texts) {
    std::string out = "[";
    // The separator goes before each text but the first, so an empty list gives [].
    for (size_t i = 0; i < texts.size(); ++i) out += (i ? ", " : "") + reader::jsonString(texts[i]);
    return out + "]";
}

}  // namespace

extern "C" {

KVX_EXPORT void kvx_reader_clear() {
    files() = {};
}

KVX_EXPORT int kvx_reader_add(const char* name, const uint8_t* bytes, size_t size) {
    const reader::ReadResult result =
        reader::readApplication({reinterpret_cast<const char*>(bytes), size});
    if (!result.ok()) {
        // A refused file gets no row; its name survives only inside this message.
        files().errors.push_back(reader::describeError(name, result.error));
        return 0;
    }
    files().read.push_back({name, *result.application});
    return 1;
}

KVX_EXPORT size_t kvx_reader_largest_file() {
    return reader::kMaxFileBytes;
}

KVX_EXPORT const char* kvx_reader_table() {
    PageFiles& f = files();
    std::vector<std::string> headings;
    for (const reader::TableColumn& column : reader::tableColumns())
        headings.push_back(column.heading);
    std::string rows = "[";
    for (size_t i = 0; i < f.read.size(); ++i) {
        std::vector<std::string> cells;
        for (const reader::TableColumn& column : reader::tableColumns())
            cells.push_back(column.cell(f.read[i]));
        // jsonArray has already quoted and escaped the cells, so the row is appended as it is.
        rows += (i ? ", " : "") + jsonArray(cells);
    }
    // Closes the rows array opened above.
    f.answer = "{\"columns\": " + jsonArray(headings) + ", \"rows\": " + rows +
               "], \"errors\": " + jsonArray(f.errors) + "}";
    return f.answer.c_str();
}

KVX_EXPORT const char* kvx_reader_csv() {
    files().answer = reader::csvText(files().read);
    return files().answer.c_str();
}
}
