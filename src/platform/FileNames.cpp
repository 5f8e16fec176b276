#include "platform/FileNames.h"
