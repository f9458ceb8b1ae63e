// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The DOS file calls the runtime makes (INT 21h), on names and buffers in the program's segment.
// Each returns false (or -1) when DOS reports an error (carry set).

#include <cstddef>
#include <cstdint>

namespace dos {

int createFile(const char* name, bool mustBeNew);  // a handle, or -1
int lastError();                       // the DOS error code (AX) of the last call that failed
int openForReading(const char* name);  // a handle, or -1
bool writeFile(int handle, const void* bytes, size_t count);  // all of it, or false
int readFile(int handle, void* bytes, size_t count);          // bytes read, or -1
long fileSize(int handle);  // leaves the position at the start; -1 on an error
bool commitFile(int handle);
bool isDevice(int handle);
bool closeFile(int handle);
bool deleteFile(const char* name);
bool renameFile(const char* from, const char* to);
int fileAttributes(const char* name);  // -1 when there is no such file
void writeStandardError(const char* text);

}  // namespace dos
