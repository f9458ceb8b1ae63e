// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/application_file.h"

#include <memory>

#include "app/application_file_texts.h"
#include "app/application_form.h"
#include "pc/api/conio.h"
#include "pc/api/dos.h"

namespace {

constexpr const char* kHeader = KVX_RULE_START "%s   " KVX_APPLICATION KVX_RULE_END;

// A text answer as the file shows it. A field takes line feeds and the end-of-file code like any
// other character; written as they are, a line feed would start a line of the applicant's making
// (a forged "Real Name::") and the end-of-file code would end the file early for DOS, so in the
// file they are blanks. On the screen they keep their glyphs.
struct FileText {
    char text[81];
};

FileText fileText(const char* answer) {
    FileText out{};
    for (size_t i = 0; i < sizeof out.text - 1 && answer[i]; ++i) {
        const char c = answer[i];
        out.text[i] = c == '\n' || c == '\r' || c == '\x1A' ? ' ' : c;
    }
    return out;
}

bool writeBlocks(pc::DosFile& file, ApplicationForm& f, int16_t role, int16_t processor) {
    // The time is read first, then the date.
    const pc::DosTime time = pc::dosGetTime();
    const pc::DosDate date = pc::dosGetDate();
    bool ok = file.printf("%s", kApplicationBanner);
    ok = file.printf(kHeader, roleTitles[role - 1]) && ok;
    ok = file.printf(
             ";  Date: %02d/%02d/%02d\n;  Time: %02d:%02d:%02d.%02d\n;  System: 80%d\n;  %s\n\n",
             date.month, date.day, date.year, time.hour, time.minute, time.second, time.hundredths,
             processor, kProgramId) &&
         ok;
    ok = file.printf(
             "Handle   :: %s\nReal Name:: %s\n\n"
             "Voice    :: (%-3d) %-3d-%-4d\nData     :: (%-3d) %-3d-%-4d\n\n"
             "Past    Affiliations:: %s\nPresent Affiliations:: %s\n\n"
             "Reason for Application::\n1:[%-47s]\n2:[%-47s]\n3:[%-47s]\n\n",
             fileText(f.handle.text()).text, fileText(f.realName.text()).text,
             f.voiceArea.intValue(), f.voiceExchange.intValue(), f.voiceNumber.intValue(),
             f.dataArea.intValue(), f.dataExchange.intValue(), f.dataNumber.intValue(),
             fileText(f.pastGroups.text()).text, fileText(f.presentGroups.text()).text,
             fileText(f.reason1.text()).text, fileText(f.reason2.text()).text,
             fileText(f.reason3.text()).text) &&
         ok;
    ok = file.printf(
             "Boards On::\n"
             "1:[%-20s] [(%-3d) %-3d-%-4d] [%-15s]\n"
             "2:[%-20s] [(%-3d) %-3d-%-4d] [%-15s]\n"
             "3:[%-20s] [(%-3d) %-3d-%-4d] [%-15s]\n\n",
             fileText(f.boardName[0].text()).text, f.boardArea[0].intValue(),
             f.boardExchange[0].intValue(), f.boardNumber[0].intValue(),
             fileText(f.boardNup[0].text()).text, fileText(f.boardName[1].text()).text,
             f.boardArea[1].intValue(), f.boardExchange[1].intValue(), f.boardNumber[1].intValue(),
             fileText(f.boardNup[1].text()).text, fileText(f.boardName[2].text()).text,
             f.boardArea[2].intValue(), f.boardExchange[2].intValue(), f.boardNumber[2].intValue(),
             fileText(f.boardNup[2].text()).text) &&
         ok;
    if (role == roleCourier)
        ok = file.printf("Warez Access  :: %d days\n\n", f.days.intValue()) && ok;
    ok = file.printf("%s", kApplicationEndLine) && ok;
    return ok;
}

bool cannotWrite(const char* name) {
    pc::cprintf("\n\rCan't write to: %s?!\n\r", name);
    return false;
}

}  // namespace

bool writeApplicationFile(ApplicationForm& form, int16_t role, int16_t processor) {
    char name[13];
    makeFileName(form.handle.text(), name);
    // What DOS would refuse to open for writing is refused before anything is said: a read-only
    // file, a directory, a device.
    const auto attributes = pc::dosGetAttributes(name);
    if (attributes && (*attributes & (pc::kDosReadOnly | pc::kDosDirectory | pc::kDosDevice)))
        return cannotWrite(name);
    // The blocks replace an older file only once all of them are written: a failed write
    // never leaves a partial file or spoils an old one.
    auto file = pc::DosFile::open(name, pc::DosFile::Mode::ReplaceText);
    if (!file) return cannotWrite(name);

    pc::cprintf("\n\rGenerating %s...", name);
    bool ok = writeBlocks(*file, form, role, processor);
    ok = file->close() && ok;
    if (!ok) return cannotWrite(name);
    pc::cprintf("\b\b\b, done.\n\r");
    return true;
}
