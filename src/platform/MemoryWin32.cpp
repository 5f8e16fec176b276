#include "platform/Memory.h"

// The system heap gives freed pages back as it goes.
void ReturnFreedMemory() {}
