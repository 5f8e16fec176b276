#pragma once

#include "platform/Language.h"
#include <string>

// The texts every layer's messages share. Each catalogue is one header of functions, so a text
// is written once and a second language can be chosen inside the function, not at its callers.
namespace PlatformTexts {

inline std::string ErrorCaption() {
    return Tr("エラー", "Error");
}
inline std::string QuestionCaption() {
    return Tr("確認", "Confirm");
}
// Stands for the middle left out of a name too long for a message.
inline std::string LeftOut() {
    return Tr("…", "...");
}

} // namespace PlatformTexts
