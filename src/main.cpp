#include <functional>

#include "cli/run_kvxapp.h"

int main(int argc, char** argv) {
    // The program to run. Empty until src/app provides it; then: `const std::function<void()>
    // program = runProgram;` with "app/program.h".
    const std::function<void()> program;
    return cli::runKvxapp(argc, argv, program);
}
