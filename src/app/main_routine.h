#pragma once
// The whole life of the program, top to bottom: report, title, form, file.

void kvxMain();
