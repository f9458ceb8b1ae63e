// SPDX-License-Identifier: GPL-2.0-or-later
// Turns the artwork in art/ into the program's crunched pictures: a picture is a text file of
// its characters (UTF-8, shown as code page 437) and a same-sized grid of colours, one hex digit
// a cell giving its foreground on black. A blank in the colour grid may stand only under a
// space: such a space takes the colour of the cell before it, so it costs no colour code, or is
// left out at the end of a row.
//
//   kvx_make_pictures [--check] ROOT   writes src/app/*.cpp from ROOT/art, or with --check exits
//                                      1 when they differ from what the artwork gives

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tools/crunched_screen_encoder.h"

namespace {

// Unicode of the code page 437 characters 0x80-0xFF.
constexpr char32_t kUpperHalf[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// One row of the table that main works through. The art name is used twice, since readPicture adds
// .txt and .colours to it, while data and length go unchanged into the generated source as C++
// identifiers.
struct Picture {
    const char* art;     // base name in art/: .txt characters, .colours grid
    const char* output;  // generated source, relative to the root
    const char* data;    // array name
    const char* length;  // length name
    // Both art files must have exactly this many lines. It also sizes the cell grid at rows * 80,
    // so 23 rows give 1840 cells.
    size_t rows;
    int newLines;  // new-line codes in the byte code, those at the end included
};

constexpr Picture kPictures[] = {
    {"form_screen", "src/app/form_screen.cpp", "formScreen", "formScreenLength", 23, 50},
    {"title_picture", "src/app/title_picture.cpp", "titlePicture", "titlePictureLength", 43, 50},
};

// Thrown for bad artwork or an unreadable art file, and caught only in main, which prints the
// message and exits with 2. The message therefore has to name the file or picture itself.
struct Failure {
    std::string message;
};

// Reads in binary so that the bytes arrive unchanged, which the exact comparison under --check
// needs. A file that cannot be opened gives nullopt, whereas an empty one gives an empty string.
std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A final line break adds no extra line, so the row count is the same with or without it, but a
// blank line at the end does count as a row.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // Artwork saved with CR LF line ends would otherwise carry a stray character that has no
        // code page 437 match.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(line);
    }
    return out;
}

// Gives one element per character, so that an index in the result is a screen column. The where
// text only labels errors.
std::vector<char32_t> decodeUtf8(const std::string& line, const std::string& where) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < line.size();) {
        const auto lead = static_cast<uint8_t>(line[i]);
        const size_t extra = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
        // The shifted mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one,
        // two or three following bytes. For E2 96 88 the lead leaves 2, then (2 << 6) | 0x16 is
        // 0x96, and (0x96 << 6) | 0x08 is 0x2588, the full block.
        char32_t c = extra == 0 ? lead : static_cast<char32_t>(lead & (0x3F >> extra));
        for (size_t k = 1; k <= extra; ++k) {
            if (i + k >= line.size()) throw Failure{where + ": broken UTF-8"};
            c = (c << 6) | (static_cast<uint8_t>(line[i + k]) & 0x3F);
        }
        out.push_back(c);
        i += extra + 1;
    }
    return out;
}

// Printable ASCII maps to itself and the rest is searched in the table, where U+2588 sits at index
// 91 and so becomes 0xDB. Control characters, tabs included, match neither and are refused.
uint8_t toCodePage437(char32_t c, const std::string& where) {
    if (c >= 0x20 && c < 0x7F) return static_cast<uint8_t>(c);
    for (size_t i = 0; i < 128; ++i) {
        if (kUpperHalf[i] == c) return static_cast<uint8_t>(0x80 + i);
    }
    throw Failure{where + ": no code page 437 character for U+" + std::to_string(c)};
}

// Merges the two files into one row-by-row grid, 80 cells to a row, ready for crunchScreen. Any
// mismatch throws, so no partly filled grid is returned.
std::vector<ScreenCell> readPicture(const std::string& root, const Picture& picture) {
    const std::string textPath = root + "/art/" + picture.art + ".txt";
    const std::string colourPath = root + "/art/" + picture.art + ".colours";
    const auto text = readFile(textPath);
    const auto colours = readFile(colourPath);
    // When both files are missing, the text file is the one named.
    if (!text || !colours) throw Failure{"cannot read " + (text ? colourPath : textPath)};
    const auto textLines = lines(*text);
    const auto colourLines = lines(*colours);
    if (textLines.size() != picture.rows || colourLines.size() != picture.rows) {
        throw Failure{std::string(picture.art) + ": both files need " +
                      std::to_string(picture.rows) + " lines"};
    }
    std::vector<ScreenCell> cells(picture.rows * 80, kClearedCell);
    // Declared outside the row loop on purpose: a blank at the start of a row takes the last
    // colour given in the rows above, or the cleared attribute if there was none yet.
    uint8_t previous = kClearedCell.attribute;
    for (size_t row = 0; row < picture.rows; ++row) {
        const std::string where = textPath + ":" + std::to_string(row + 1);
        const auto characters = decodeUtf8(textLines[row], where);
        const std::string& grid = colourLines[row];
        // The check comes after decoding because a box-drawing character is three bytes but one
        // column. The grid is plain ASCII, so its byte count is its width.
        if (characters.size() > 80 || grid.size() > 80) throw Failure{where + ": over 80 cells"};
        size_t lastColoured = 0;
        for (size_t column = 0; column < 80; ++column) {
            const uint8_t character =
                column < characters.size() ? toCodePage437(characters[column], where) : 0x20;
            // Rows shorter than 80 are filled out with uncoloured spaces, so artwork may drop its
            // trailing blanks.
            const char colour = column < grid.size() ? grid[column] : ' ';
            ScreenCell& cell = cells[row * 80 + column];
            cell.character = character;
            // A dot is accepted as a visible way to write a blank in the grid.
            if (colour == ' ' || colour == '.') {
                if (character != 0x20) {
                    throw Failure{where + ": no colour for column " + std::to_string(column + 1)};
                }
                cell.attribute = previous;
                continue;
            }
            const auto digit =
                std::string("0123456789ABCDEF")
                    .find(static_cast<char>(colour >= 'a' && colour <= 'f' ? colour - 32 : colour));
            if (digit == std::string::npos) throw Failure{colourPath + ": bad colour digit"};
            cell.attribute = previous = static_cast<uint8_t>(digit);
            // A space given a digit counts as coloured too, so it keeps its attribute even at the
            // end of a row. With the last digit in column index 9 this is 10, and the loop below
            // resets cells 10 to 79.
            lastColoured = column + 1;
        }
        // Spaces of no colour behind the last coloured cell are what a cleared screen shows.
        for (size_t column = lastColoured; column < 80; ++column) {
            if (cells[row * 80 + column].character == 0x20) {
                cells[row * 80 + column] = kClearedCell;
            }
        }
    }
    return cells;
}

// The text depends on nothing but the picture entry and the bytes, with no date or path of the
// machine, because --check compares it whole with the file on disk. Any change to the wording here
// makes the existing generated files out of date.
std::string cppSource(const Picture& picture, const std::vector<uint8_t>& bytes) {
    std::ostringstream out;
    out << "// SPDX-License-Identifier: GPL-2.0-or-later\n";
    out << "// Generated by tools/make_pictures.cpp from art/" << picture.art << ".txt and art/"
        << picture.art << ".colours.\n"
        << "// Edit the artwork and run the tool; a test checks that this file matches it.\n\n"
        << "#include \"app/pictures.h\"\n\n"
        << "// clang-format off\n"
        << "const uint8_t " << picture.data << "[] = {\n";
    for (size_t i = 0; i < bytes.size(); i += 16) {
        out << "   ";
        for (size_t k = i; k < i + 16 && k < bytes.size(); ++k) {
            // Each entry such as " 0xFF," takes six characters and a terminator, which fits in the
            // eight.
            char hex[8];
            std::snprintf(hex, sizeof hex, " 0x%02X,", bytes[k]);
            out << hex;
        }
        out << "\n";
    }
    out << "};\n// clang-format on\n\n"
        << "const uint16_t " << picture.length << " = sizeof " << picture.data << ";\n";
    return out.str();
}

}  // namespace

int main(int argc, char** argv) {
    bool check = false;
    std::string root;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--check") {
            check = true;
        } else {
            root = arg;
        }
    }
    if (root.empty()) {
        std::fprintf(stderr, "usage: kvx_make_pictures [--check] ROOT\n");
        return 2;
    }
    int status = 0;
    try {
        for (const Picture& picture : kPictures) {
            auto bytes = crunchScreen(readPicture(root, picture));
            padNewLines(bytes, picture.newLines);
            // The generated length is a uint16_t, so a larger array would have its size cut short.
            // The test follows the padding so that it measures the bytes that are written.
            if (bytes.size() > 0xFFFF) throw Failure{std::string(picture.art) + ": too long"};
            const std::string source = cppSource(picture, bytes);
            const std::string path = root + "/" + picture.output;
            if (check) {
                // A missing output file compares unequal to the text and so counts as out of date.
                // The loop goes on after a mismatch, so that one run reports each stale picture.
                if (readFile(path) != source) {
                    std::fprintf(stderr, "%s is out of date with art/%s\n", picture.output,
                                 picture.art);
                    status = 1;
                }
            } else {
                std::ofstream(path, std::ios::binary) << source;
                std::printf("%s: %zu bytes\n", picture.output, bytes.size());
            }
        }
    } catch (const Failure& failure) {
        std::fprintf(stderr, "%s\n", failure.message.c_str());
        // Bad artwork ends the run at once with 2, apart from the 1 that means a mismatch. When
        // writing, pictures earlier in the table have already been replaced by then.
        return 2;
    }
    return status;
}
