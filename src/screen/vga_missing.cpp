#include "screen/vga_missing.h"

int vgaMissing = 0;
