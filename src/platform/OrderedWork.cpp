#include "platform/OrderedWork.h"

int DefaultJobCount() {
    const unsigned processors = std::thread::hardware_concurrency();
    return processors == 0 ? 1 : static_cast<int>(processors);
}
