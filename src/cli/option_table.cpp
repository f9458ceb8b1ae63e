// SPDX-License-Identifier: GPL-2.0-or-later
#include "cli/option_table.h"

namespace cli {

const std::vector<OptionGroup>& optionGroups() {
    static const std::vector<OptionGroup> kGroups = {
        {"The machine",
         {
             {"--cpu 8086|80186|80286|80386|80486|host",
              "the processor the machine reports (default host: the host's own flags register)",
              ""},
             {"--dos MAJOR.MINOR",
              "the DOS version (default 6.22; 3.3 means 3.30; an OS/2 DOS box reports 10 or "
              "more, as 20.30)",
              ""},
             {"--windows standard", "run as a DOS box of Windows in standard mode", ""},
             {"--windows enhanced:MAJOR.MINOR",
              "run as a DOS box of Windows in 386 enhanced mode (enhanced alone: 3.10)", ""},
             {"--desqview MAJOR.MINOR", "run under DESQview of that version", ""},
             {"--sound-blaster PORT", "a Sound Blaster card at PORT, in hex (as 0x220)", ""},
             {"--no-vga", "a colour adapter without a VGA",
              "It has no VGA BIOS and colour table: no fades, no font of its own."},
             {"--video-mode N", "the text mode at start-up: 0 to 3 or 7 (default 3)", ""},
             {"--clock YYYY-MM-DDTHH:MM:SS.hh",
              "the date and time at start-up, from 1980 to 2099 (default: now)",
              "The hundredths may be left out."},
         },
         ""},
        {"Without a terminal",
         {
             {"--headless", "run with no terminal, on a virtual clock", ""},
             {"--keys SCRIPT", "the keys to type (default: none)",
              "Each character types itself; {Enter}, {Esc}, {Tab}, {Backspace}, {Up}, {Down}, "
              "{Left}, {Right}, {Home}, {End}, {Ins}, {Del}, {PgUp}, {PgDn}, {F1} to {F12} and "
              "{Alt+A} to {Alt+Z} are those keys; {{ types {."},
             {"--keys-file FILE",
              "the keys to type, from FILE (- for standard input; one line break at its end is "
              "not a key; 16 MiB at most)",
              ""},
             {"--dump-screen FILE",
              "write the last screen as UTF-8 text to FILE (- for standard output), however the "
              "run ends",
              ""},
             {"--dump-cells FILE",
              "write the last screen's text memory to FILE (- for standard output): a character "
              "and an attribute byte a cell, row by row, however the run ends (as KVXAPP.COM "
              "/SCREEN=FILE)",
              ""},
             {"--screenshot FILE",
              "write the last screen as a PNG picture to FILE, as a VGA shows it, however the "
              "run ends",
              "A picture never goes to standard output."},
             {"--screenshots DIR",
              "write a numbered PNG (DIR/0001.png, ...) each time the program waits for a key, "
              "and one of the last screen, after removing DIR's numbered PNGs from before; the "
              "keys then go in one at a time, each when one is awaited",
              ""},
         },
         "An output at an application file's name (*-KVX.APP here) is refused; one that cannot "
         "be written whole is removed."},
        {"In a terminal (at least 80x25; TERM must name it)",
         {
             {"--colors truecolor|256|16|ansi|palette|mono",
              "the terminal's colours; palette sets the terminal's own to the VGA's, mono draws "
              "without colours (default: from what the terminal answers, else from COLORTERM "
              "and TERM; see docs/terminal.md)",
              "With palette the cells use the terminal's indexed colours: the first 16 are set "
              "to the VGA's colours as they change (OSC 4), and at half height further entries "
              "to the shades that mix two of them, so a fade costs a few bytes a step; the "
              "entries set are put back as they were however the run ends."},
             {"--quiet", "no bell for the PC speaker (in a window: no sound)", ""},
         },
         "Ctrl-C (or Ctrl-\\) ends the program (no file is written); Ctrl-Z suspends it."},
        {"In a window",
         {
             {"--window",
              "show the PC's VGA picture in a desktop window, at its 70 Hz, with the PC "
              "speaker's sound; Alt+Enter toggles fullscreen; at the end the window keeps the "
              "last screen until a key",
              "The window is SDL2's, on the X display DISPLAY names, else on the Wayland "
              "display of WAYLAND_DISPLAY; one that cannot be opened is named in the message. "
              "With no sound card there is no sound. The window host is a module of its own, "
              "kvxapp-window.so, loaded only for this option. Ctrl-C ends the run as in a "
              "terminal; the mouse moves the program's pointer while it shows one."},
             {"--scale N",
              "each VGA dot N pixels wide, 1 to 16 (default: the largest that fits the desktop's "
              "work area; a larger N is shrunk to it, as said)",
              "The window may be resized; the picture stays centred at its shape on black."},
             {"--aspect square|4:3", "square dots (default), or stretched to the monitor's 4:3",
              "Square dots are sharp at whole scales; the stretched picture is smoothly "
              "filtered."},
             {"--fullscreen", "start in fullscreen", ""},
         },
         ""},
        {"Recording a run",
         {
             {"--record FILE",
              "record the run: with --headless to FILE.gif, an animated GIF of the run as a "
              "VGA shows it, in the DAC's own colours and at the machine's pace, whose last "
              "frame is the last screen; in a terminal to FILE.cast, an asciicast of everything "
              "the terminal is sent, with its times, for asciinema play",
              "The GIF's frames are 20 ms steps of the machine's clock, so a fade keeps its "
              "pace; the same keys make the same GIF. The cast holds nothing typed but what the "
              "screen shows. A recording that cannot be written whole is removed, and the run "
              "then ends with status 1. docs/recording.md tells more."},
         },
         ""},
        {"Taking applications over ssh (a door; see docs/door.md)",
         {
             {"--spool DIR",
              "write the application file into DIR under a name of its own, a stamp before the "
              "program's name (UTC time, host, process), never replacing a file; only in a "
              "terminal",
              "The file appears whole or not at all, with mode 0640, and is on the disk with its "
              "folder's entry before the screen says \"done\"."},
             {"--spool-max FILES",
              "the files DIR may hold (default 10000); when it holds them, or its disk has less "
              "than 1 MiB free, a new session is turned away before the report",
              ""},
             {"--idle-limit DURATION",
              "end the run when no key has come for DURATION (as 90s, 15m or 1h; default with "
              "--spool 15m, else none); nothing is written",
              ""},
         },
         "A dropped connection (a hangup, the end of the terminal's input) ends the run at once; "
         "nothing is written."},
        {"Other options",
         {
             {"--help", "show this help and exit", ""},
             {"--version", "show the version and exit", ""},
         },
         ""},
    };
    return kGroups;
}

const std::vector<ExitStatusHelp>& exitStatuses() {
    static const std::vector<ExitStatusHelp> kStatuses = {
        {"0", "the program ended (file written, or quit from the menu)", ""},
        {"1", "the run failed for another reason; --help or --version could not write its text",
         ""},
        {"2",
         "a bad command line or key script; no terminal (or TERM unset or dumb) without "
         "--headless, or no window could be opened; the application file not written; an "
         "output aimed at the application file; a key script over 16 MiB",
         "The console then says \"Can't write to: NAME?!\"; so it does when a read-only file, a "
         "directory or a device has the file's name."},
        {"3", "headless: the key script ran out while the program waits for a key",
         "No file is written."},
        {"4", "no key came for the idle limit (--idle-limit)", "No file is written."},
        {"5", "--spool: the spool is full, so no application is taken now", ""},
        {"70",
         "an internal error, also out of memory (the terminal is restored first, then the "
         "message printed)",
         ""},
        {"128+N",
         "ended by signal N, the terminal restored first: 129 SIGHUP (the terminal hung up, the "
         "window was closed or its display went away), 130 Ctrl-C (SIGINT), 131 Ctrl-\\ (SIGQUIT), "
         "143 SIGTERM, 142 "
         "SIGALRM (timeout -s ALRM), 152 SIGXCPU (ulimit -t), and so on for every signal that "
         "ends a process",
         "No file is written. A fault's signal (SEGV, ABRT, BUS, FPE, ILL, TRAP, SYS) ends "
         "the process by the signal itself, which the shell reports as the same number. In a "
         "window Ctrl-C gives 130, and closing the window during the run or its display going "
         "away 129."},
    };
    return kStatuses;
}

std::string_view optionName(const OptionHelp& option) {
    return option.synopsis.substr(0, option.synopsis.find(' '));
}

}  // namespace cli
