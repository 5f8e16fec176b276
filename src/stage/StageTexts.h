#pragma once

#include "platform/Language.h"
#include <string>

// The preview's texts, shown in place of an entry's picture that cannot be drawn.
namespace StageTexts {

inline std::string FileMissing() {
    return Tr("ファイルが存在しません", "The file does not exist");
}
inline std::string FileOpenFailed() {
    return Tr("ファイルのオープンに失敗しました", "The file could not be opened");
}
inline std::string NotBitmap() {
    return Tr("不正なBitmapファイルです", "Not a valid bitmap file");
}
inline std::string Not8Or24Bits() {
    return Tr("8Bitまたは24Bitカラーの画像ではありません",
              "The picture is not of 8-bit or 24-bit colour");
}

} // namespace StageTexts
