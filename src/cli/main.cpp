#include "cli/CliBuild.h"
#include "platform/Console.h"
#include "platform/PooledThread.h"

int main(int argc, char** argv) {
    const TConsoleSession console;
    const TThreadPool threads;
    return RunVzi(CommandLineArguments(argc, argv));
}
