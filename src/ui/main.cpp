#include "platform/PooledThread.h"
#include "ui/main/Program.h"

int main(int argc, char* argv[]) {
    const TThreadPool threads;
    return RunProgram(argc, argv);
}
