// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The application file: the role, the date and time, the processor and every answer of the
// form, as CP437 text with CR LF line ends, named after the applicant's handle.

#include <cstdint>

#include "app/application_file_texts.h"

struct ApplicationForm;

// The initials of the handle that a DOS file name can hold; `stem` holds at least 21
// characters. Returns the stem's length.
int makeFileStem(const char* handle, char* stem);

// "BL-KVX.APP" from the handle "Blue Lynx"; "WHAT-KVX.APP" when no initial is usable.
// `name` holds at least 13 characters.
void makeFileName(const char* handle, char* name);

// Writes the file with its console messages. Returns false (after saying so on the console)
// when it could not be written completely; an existing file of that name is then left intact,
// unless the directory took no new file and the old one was being written over in place. A
// read-only file, a directory or a device at the name is refused before anything is written.
bool writeApplicationFile(ApplicationForm& form, int16_t role, int16_t processor);
