#pragma once

#include <string>

// The preview's texts, shown in place of an entry's picture that cannot be drawn.
namespace StageTexts {

inline std::string FileMissing() {
    return "ファイルが存在しません";
}
inline std::string FileOpenFailed() {
    return "ファイルのオープンに失敗しました";
}
inline std::string NotBitmap() {
    return "不正なBitmapファイルです";
}
inline std::string Not8Or24Bits() {
    return "8Bitまたは24Bitカラーの画像ではありません";
}

} // namespace StageTexts
