// SPDX-License-Identifier: GPL-2.0-or-later
#include "cli/command_line.h"

namespace cli {

std::string helpText() {
    // In a raw string the line breaks, quotes and backslashes are printed as they stand: "Ctrl-\"
    // needs no doubled backslash, and "{{ types {" shows both braces. The text starts right after
    // the opening parenthesis, as a break there would print an empty first line. A closing
    // parenthesis directly followed by a double quote would end the literal early. Descriptions
    // are wrapped by hand and indented to one column, so a longer entry has to be broken again
    // with the same indent.
    return R"(Usage: kvxapp [OPTION]...
  or:  kvxapp read [--format table|json|csv] FILE...
Fills in the group's membership application on an emulated DOS PC with a VGA,
shown in this terminal (or in a window), and writes NAME-KVX.APP in the current
directory. kvxapp read reads such files back, for the group that receives them
(kvxapp read --help).

The machine:
  --cpu 8086|80186|80286|80386|80486|host
                            the processor (default host)
  --dos MAJOR.MINOR         the DOS version (default 6.22; 3.3 means 3.30; an
                            OS/2 DOS box reports 10 or more, as 20.30)
  --windows standard        run as a DOS box of Windows in standard mode
  --windows enhanced:MAJOR.MINOR
                            ... in 386 enhanced mode (enhanced alone: 3.10)
  --desqview MAJOR.MINOR    run under DESQview of that version
  --sound-blaster PORT      a Sound Blaster card at PORT, in hex (as 0x220)
  --no-vga                  a colour adapter without a VGA
  --video-mode N            the text mode at start-up: 0-3 or 7 (default 3)
  --clock YYYY-MM-DDTHH:MM:SS.hh
                            the date and time at start-up (default: now)

Without a terminal:
  --headless                run with no terminal, on a virtual clock
  --keys SCRIPT             the keys to type (default: none)
  --keys-file FILE          the keys to type, from FILE (- for standard input;
                            one line break at its end is not a key; 16 MiB at
                            most)
  --dump-screen FILE        write the last screen as UTF-8 text to FILE (- for
                            standard output), however the run ends
  --dump-cells FILE         write the last screen's text memory to FILE (- for
                            standard output): a character and an attribute byte
                            a cell, row by row, however the run ends (as
                            KVXAPP.COM /SCREEN=FILE)
  --screenshot FILE         write the last screen as a PNG picture to FILE, as
                            a VGA shows it, however the run ends
  --screenshots DIR         write a numbered PNG (DIR/0001.png, ...) each time
                            the program waits for a key, and one of the last
                            screen, after removing DIR's numbered PNGs from
                            before; the keys then go in one at a time, each
                            when one is awaited
  An output at an application file's name (*-KVX.APP here) is refused; one
  that cannot be written whole is removed.

In a terminal (at least 80x25; TERM must name it):
  --colors truecolor|256|16|ansi|palette
                            the terminal's colours; palette sets the terminal's
                            own to the VGA's (default: palette where the
                            terminal answers that it keeps one, else from
                            COLORTERM and TERM)
  --quiet                   no bell for the PC speaker (in a window: no sound)
Ctrl-C (or Ctrl-\) ends the program (no file is written); Ctrl-Z suspends it.

In a window:
  --window                  show the PC's VGA picture in a desktop window, at
                            its 70 Hz, with the PC speaker's sound; Alt+Enter
                            toggles fullscreen; at the end the window keeps the
                            last screen until a key
  --scale N                 each VGA dot N pixels wide (default: the largest
                            that fits; a larger N is shrunk to it, as said)
  --aspect square|4:3       square dots (default), or stretched to the
                            monitor's 4:3
  --fullscreen              start in fullscreen

  --help                    show this help and exit
  --version                 show the version and exit

A key script types each character (of code page 437: e.g. é, ü, ╔ as well as
ASCII) and the named keys {Enter} {Esc} {Tab} {Backspace} {Up} {Down} {Left}
{Right} {Home} {End} {Ins} {Del} {PgUp} {PgDn} {F1}...{F12} {Alt+A}...{Alt+Z};
{{ types {. Example:
  kvxapp --headless --keys 'x{Enter}{Esc}' --dump-screen -

Exit status:
  0    the program ended (file written, or quit from the menu)
  1    the run failed; --help or --version could not write its text
  2    a bad command line or key script; no terminal (or TERM unset or dumb)
       without --headless, or no window could be opened; the application file
       not written; an output aimed at the application file; a key script over
       16 MiB
  3    headless: the key script ran out while the program waits for a key
  70   an internal error, also out of memory (the terminal is restored first)
  128+N
       ended by signal N, the terminal restored first: 129 SIGHUP (the
       terminal hung up, the window was closed or its display went away),
       130 Ctrl-C (SIGINT), 131 Ctrl-\ (SIGQUIT), 143 SIGTERM, 142 SIGALRM
       (timeout -s ALRM), 152 SIGXCPU (ulimit -t), and so on for every signal
       that ends a process
)";
}

// One line, the program's name and its version. parseCommandLine only records Action::Version; it
// does not call this function, so whoever acts on the result has to fetch the text and write it.
std::string versionText() {
    // The compiler joins the three pieces into one literal, which works only while KVX_VERSION is
    // a macro that expands to a quoted string; a bare 1.0 would not compile.
    return "kvxapp " KVX_VERSION "\n";
}

}  // namespace cli
