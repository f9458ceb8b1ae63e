// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/main_routine.h"

#include "app/application_file.h"
#include "app/application_form.h"
#include "app/display_modes.h"
#include "app/pictures.h"
#include "app/role_menu.h"
#include "detect/environment_detection.h"
#include "detect/processor_detection.h"
#include "detect/sound_blaster_detection.h"
#include "pc/api/conio.h"
#include "pc/api/dos.h"
#include "screen/crunched_screen_decoder.h"
#include "screen/font_class.h"
#include "screen/palette_fades.h"
#include "screen/program_font.h"
#include "ui/primitives.h"

namespace {

// Runs the program from start to end: it reports the machine, shows the title, takes the role and
// the answers, and writes the file. The processor found at the start is kept for the file, and the
// role steers both form and file. Pictures are decoded between a fade out and a fade in, so they
// come up complete.
constexpr pc::FarAddress kScreen{0xB800, 0};
constexpr int kFadeStepMs = 5;

void printStartupReport(int16_t processor, int16_t environment) {
    pc::cprintf("Running on a 80%d...\n\r", processor);
    const EnvironmentVersion& version = environmentVersions[environment];
    pc::cprintf("Running under %s %d.%d...\n\r", environmentNames[environment], version.major,
                version.minor);
    if (detectVga()) pc::cprintf("VGA detected...\n\r");
    uint16_t port = 0;
    if (detectSoundBlaster(port)) pc::cprintf("SoundBlaster detected at port 0x%X...\n\r", port);
    pc::cprintf("\n\rPress any key to continue...\n\r");
    pc::getch();
}

void showTitle() {
    // Saved before the first fade changes the colours.
    savePalette();
    fadeOut(kFadeStepMs);
    setTitleMode();
    // The text page follows the mode: after a monochrome start the toolkit would otherwise go
    // on writing where nothing shows.
    locateScreen();
    cursorOff();
    decodeCrunchedScreen(titlePicture, kScreen, titlePictureLength);
    fadeIn(kFadeStepMs);
    pc::getch();
    // The screen stays dark from here until kvxMain() has loaded the font and decoded the form
    // screen.
    fadeOut(kFadeStepMs);
}

// Plain text again, with the built-in font and the credits bar on the top row.
void restoreScreen(FontClass& font) {
    pc::textbackground(0);
    pc::textcolor(7);
    pc::clrscr();
    font.restoreRomFont();
    showCreditsBar();
}

}  // namespace

void kvxMain() {
    FontClass font;
    ApplicationForm form;
    const int16_t processor = detectProcessor();
    const int16_t environment = detectEnvironment();
    printStartupReport(processor, environment);

    showTitle();
    font.loadFont(programFont, 16);
    pc::clrscr();
    form.setUp();
    decodeCrunchedScreen(formScreen, kScreen, formScreenLength);
    fadeIn(kFadeStepMs);

    const int16_t role = chooseRole();
    if (role == roleEsc || role == roleQuit) {
        restoreScreen(font);
        // showTitle() turned the cursor off, and on this path form.show() is not there to turn it
        // on again.
        cursorOn();
        return;
    }
    form.show(role);
    form.fillIn(role);
    // The screen is cleared first, so the messages of writeApplicationFile() land on plain text.
    restoreScreen(font);
    // The failure is already reported on the console; only the exit code 2 is added here.
    if (!writeApplicationFile(form, role, processor)) pc::dosExit(2);
}
