#include "cli/CliBuild.h"

int main(int argc, char** argv) {
    return RunVzi(std::vector<std::string>(argv + 1, argv + argc));
}
