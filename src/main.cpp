#include <cstdio>

int main() {
    std::fputs("kvxapp: the program is not built yet\n", stderr);
    return 2;
}
