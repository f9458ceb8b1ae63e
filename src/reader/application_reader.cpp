// SPDX-License-Identifier: GPL-2.0-or-later
#include "reader/application_reader.h"

#include <vector>

#include "app/application_file_texts.h"
#include "pc/calendar.h"
#include "reader/file_lines.h"

namespace reader {
namespace {

// The banner's lines, its empty last line included, without their line ends.
std::vector<std::string_view> bannerLines() {
    std::vector<std::string_view> lines;
    // Every line of the banner must end in '\n', the last one too: without it find returns npos,
    // end + 1 wraps to 0 and the loop never finishes.
    for (std::string_view banner = kApplicationBanner; !banner.empty();) {
        const size_t end = banner.find('\n');
        lines.push_back(banner.substr(0, end));
        banner.remove_prefix(end + 1);
    }
    return lines;
}

// Cuts the last character without looking at it, so it takes only text that ends in a single '\n'.
std::string_view withoutLineEnd(std::string_view line) {
    return line.substr(0, line.size() - 1);
}

// Reads one file, once: each step takes the next lines from lines_ and fills its part of
// application_. A step that returns false has left its error in lines_.
class ApplicationParser {
  public:
    explicit ApplicationParser(std::string_view bytes) : lines_(bytes) {}

    ReadResult read() {
        // The steps stand in the file's order and || stops at the first that fails, so the error
        // is that of the earliest wrong line. header() must come before warez(), which looks at
        // the role. On failure the half-filled application_ is not returned.
        if (!banner() || !header() || !stamp() || !answers() || !boards() || !warez() ||
            !lines_.expect(withoutLineEnd(kApplicationEndLine),
                           "the end line " + utf8FromCp437(withoutLineEnd(kApplicationEndLine))) ||
            !lines_.expectEnd("the end of the file after the end line")) {
            return {std::nullopt, lines_.error()};
        }
        return {application_, {}};
    }

  private:
    // Six lines of "kvx", the rule, the credit line and an empty line.
    bool banner() {
        const std::vector<std::string_view> banner = bannerLines();
        for (size_t i = 0; i < banner.size(); ++i) {
            const std::string what =
                i < 6    ? "line " + std::to_string(i + 1) + " of the program's \"kvx\" banner"
                : i == 6 ? "the banner's rule of 52 \u2500"
                : i == 7 ? "\"" + std::string(banner[i]) + "\""
                         : "an empty line";
            if (!lines_.expect(banner[i], what)) return false;
        }
        return true;
    }

    bool emptyLine() { return lines_.expect("", "an empty line"); }

    bool header() {
        std::vector<std::string> titles;
        for (const char* title : roleTitles)
            titles.push_back(std::string(KVX_RULE_START) + title + "   " +
                             std::string(withoutLineEnd(KVX_APPLICATION KVX_RULE_END)));
        // The titles are in the order of roleTitles, so the index is the role number less one:
        // index 1 is role 2, kRoleCourier. No match gives -1, hence role 0 and false.
        const int role =
            lines_.expectOneOf(titles, "the role's title, as " + utf8FromCp437(titles[0]));
        application_.role = role + 1;
        return role >= 0;
    }

    bool stamp() {
        // One v serves the date, time and system lines, and each is read from index 0 again, so
        // expect has to replace the values of the line before, not add to them.
        LineValues v;
        if (!lines_.expect(";  Date: %2z/%2z/%4z", "\";  Date: MM/DD/YYYY\"", v)) return false;
        application_.month = v.numbers[0];
        application_.day = v.numbers[1];
        application_.year = v.numbers[2];
        // The pattern checks only digits, so 02/30/1991 gets this far. The line is already taken,
        // hence refuseLastLine, which makes that line the error.
        if (application_.year < 1980 || application_.year > 2099 ||
            !pc::isValidDate(application_.year, application_.month, application_.day)) {
            lines_.refuseLastLine("a date from 1980 to 2099 that exists, as MM/DD/YYYY");
            return false;
        }
        if (!lines_.expect(";  Time: %2z:%2z:%2z.%2z", "\";  Time: HH:MM:SS.hh\"", v)) return false;
        application_.hour = v.numbers[0];
        application_.minute = v.numbers[1];
        application_.second = v.numbers[2];
        application_.hundredths = v.numbers[3];
        // The hundredths need no check: two digits cannot exceed 99.
        if (application_.hour > 23 || application_.minute > 59 || application_.second > 59) {
            lines_.refuseLastLine("a time of day, as HH:MM:SS.hh");
            return false;
        }
        const char* system = "\";  System: 8086\", 80286, 80386 or 80486";
        // The "80" is part of the pattern, so "80286" leaves "286" and "8086" leaves "86". The
        // comparison with the four texts also ensures that std::stoi meets only digits.
        if (!lines_.expect(";  System: 80%3*", system, v)) return false;
        const std::string& processor = v.texts[0];
        if (processor != "86" && processor != "286" && processor != "386" && processor != "486") {
            lines_.refuseLastLine(system);
            return false;
        }
        application_.processor = std::stoi(processor);
        if (!lines_.expect(std::string(";  ") + std::string(kProgramId),
                           "\";  " + std::string(kProgramId) + "\""))
            return false;
        application_.program = kProgramId;
        return emptyLine();
    }

    // The pattern needs a text placeholder, whose value is texts[0]; `answer` is left alone when
    // the line does not match.
    bool text(std::string_view pattern, std::string_view expected, std::string& answer) {
        LineValues v;
        if (!lines_.expect(pattern, expected, v)) return false;
        answer = v.texts[0];
        return true;
    }

    bool phone(std::string_view pattern, std::string_view expected, Phone& phone) {
        LineValues v;
        if (!lines_.expect(pattern, expected, v)) return false;
        // The numbers come in the pattern's order: "(555) 123-4567" gives area 555, exchange 123,
        // number 4567.
        phone = {v.numbers[0], v.numbers[1], v.numbers[2]};
        return true;
    }

    bool answers() {
        Application& a = application_;
        // Answers that run to the end of the line use %N*, which accepts a shorter text. The
        // bracketed ones further down use %Ns, because their closing bracket stands at a fixed
        // column after the padding.
        if (!text("Handle   :: %20*", "\"Handle   :: \" and a handle of up to 20 characters",
                  a.handle) ||
            !text("Real Name:: %20*", "\"Real Name:: \" and a name of up to 20 characters",
                  a.realName) ||
            !emptyLine() ||
            !phone("Voice    :: (%3d) %3d-%4d",
                   "\"Voice    :: (AAA) EEE-NNNN\", the numbers padded to 3, 3 and 4 places",
                   a.voice) ||
            !phone("Data     :: (%3d) %3d-%4d",
                   "\"Data     :: (AAA) EEE-NNNN\", the numbers padded to 3, 3 and 4 places",
                   a.data) ||
            !emptyLine() ||
            !text("Past    Affiliations:: %30*",
                  "\"Past    Affiliations:: \" and up to 30 characters", a.pastAffiliations) ||
            !text("Present Affiliations:: %30*",
                  "\"Present Affiliations:: \" and up to 30 characters", a.presentAffiliations) ||
            !emptyLine() ||
            !lines_.expect("Reason for Application::", "\"Reason for Application::\""))
            return false;
        for (int i = 0; i < 3; ++i) {
            const std::string n = std::to_string(i + 1);
            if (!text(n + ":[%47s]", "\"" + n + ":[\", a reason padded to 47 characters, \"]\"",
                      a.reasons[i]))
                return false;
        }
        return emptyLine();
    }

    bool boards() {
        if (!lines_.expect("Boards On::", "\"Boards On::\"")) return false;
        for (int i = 0; i < 3; ++i) {
            const std::string n = std::to_string(i + 1);
            LineValues v;
            // Texts and numbers are counted apart: the NUP is texts[1], although three numbers
            // stand between it and the name.
            if (!lines_.expect(n + ":[%20s] [(%3d) %3d-%4d] [%15s]",
                               "\"" + n +
                                   ":[NAME] [(AAA) EEE-NNNN] [NUP]\", the name padded to 20, "
                                   "the numbers to 3, 3 and 4, the NUP to 15 places",
                               v))
                return false;
            Board& board = application_.boards[i];
            board.name = v.texts[0];
            board.nup = v.texts[1];
            board.phone = {v.numbers[0], v.numbers[1], v.numbers[2]};
        }
        return emptyLine();
    }

    // A Courier's file has the Warez line before the end line; no other role's file has it.
    bool warez() {
        // Returns without taking a line, so that the end line is still next for read(); warezDays
        // stays empty, which differs from a Courier's 0 days.
        if (application_.role != kRoleCourier) return true;
        LineValues v;
        if (!lines_.expect("Warez Access  :: %1d days",
                           "a Courier's \"Warez Access  :: N days\", N a digit", v))
            return false;
        application_.warezDays = v.numbers[0];
        return emptyLine();
    }

    // Its lines are views into the caller's bytes, which must outlive the parser. The Application
    // holds its own strings and does not depend on them.
    FileLines lines_;
    Application application_;
};

}  // namespace

ReadResult readApplication(std::string_view bytes) {
    if (bytes.size() > kMaxFileBytes) return {std::nullopt, {0, "larger than 64 KiB: not read"}};
    return ApplicationParser(bytes).read();
}

std::string describeError(std::string_view fileName, const ReadError& error) {
    std::string out(fileName);
    if (error.line > 0) out += ":" + std::to_string(error.line);
    return out + ": " + error.expected;
}

}  // namespace reader
