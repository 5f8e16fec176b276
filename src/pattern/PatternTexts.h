#pragma once

#include "platform/IntText.h"

#include <cstdint>
#include <string>

// The builders' texts. An entry's texts name its number and its image file.
namespace PatternTexts {

// The builder's answer when its report asked it to stop.
inline std::string Stopped() {
    return "中止";
}
inline std::string NumberBeyondRange(int32_t number) {
    return Format("画像番号 %d は有効な範囲を超えています", number);
}
inline std::string EntrySizeOver(int32_t number, const std::string& file) {
    return Format("No %d のファイル\r\n\"%s\" を処理中にサイズオーバーになりました", number,
                  file.c_str());
}
inline std::string EntryOpenFailed(int32_t number, const std::string& file) {
    return Format("\"No %d のファイル\r\n\"%s\"を開けません", number, file.c_str());
}
inline std::string EntryReadFailed(int32_t number, const std::string& file) {
    return Format("\"No %d のファイル\r\n\"%s\"の読み込み中にエラーが発生しました", number,
                  file.c_str());
}
inline std::string EntryFormatUnknown(int32_t number, const std::string& file) {
    return Format("\"No %d のファイル\r\n\"%s\"の形式が正しくないかサポートされていない形式です",
                  number, file.c_str());
}
inline std::string EntryNot8Bits(int32_t number, const std::string& file) {
    return Format("No %d のファイル\r\n\"%s\" は8Bitカラーの画像ではありません", number,
                  file.c_str());
}
inline std::string EntryNot8Or24Bits(int32_t number, const std::string& file) {
    return Format("No %d のファイル\r\n\"%s\" は8Bitまたは24Bitカラーの画像ではありません", number,
                  file.c_str());
}
// The term for pixels of alpha 1..254, which the reports print with their count.
inline std::string SemiTransparent() {
    return "半透明のピクセル";
}
inline std::string DuplicateFrame() {
    return "パターンに重複データを追加しようとしました";
}

} // namespace PatternTexts
