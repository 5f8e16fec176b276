/*
 * Caps image numbers by creation mode; cmXVexa and unknown modes share the default.
 */
#include "document/ListEntry.h"

int32_t HighestImageNumber(int createMode) {
    switch (createMode) {
    case cmQoro:
        return 255;
    case cmXExtended:
        return 65534;
    default:
        return 2147483647;
    }
}
