/*
 * Holds a console session open while RunVzi handles the arguments.
 */
#include "cli/CliBuild.h"
#include "platform/Console.h"

int main(int argc, char** argv) {
    const TConsoleSession console;
    return RunVzi(CommandLineArguments(argc, argv));
}
