/*
 * Words the messages a pattern build can end with. Each function hands a Japanese and an English
 * wording to Tr, and the entry texts then pass through Format, which puts in the entry number and,
 * for most of them, the image file. Nothing is stored: a text is made anew at each call.
 */
#pragma once

#include "platform/IntText.h"
#include "platform/Language.h"

#include <cstdint>
#include <string>

// The builders' texts. An entry's texts name its number and its image file.
namespace PatternTexts {

// The builder's answer when its report asked it to stop.
inline std::string Stopped() {
    // A build's message equals this text only after a requested stop, so a caller can tell a stop
    // from a failure by it. Another message with the same wording would break that.
    return Tr("中止", "Cancelled");
}
inline std::string NumberBeyondRange(int32_t number) {
    return Format(Tr("画像番号 %d は有効な範囲を超えています",
                     "The picture number %d is out of the valid range"),
                  number);
}
// Both wordings take the number first and the file second, so one argument list serves either
// language. A new wording has to keep that order and the %d and %s types.
inline std::string EntrySizeOver(int32_t number, const std::string& file) {
    return Format(Tr("No %d のファイル\r\n\"%s\" を処理中にサイズオーバーになりました",
                     "The file of No %d\r\n\"%s\" went over the size limit while it was processed"),
                  number, file.c_str());
}
inline std::string EntryOpenFailed(int32_t number, const std::string& file) {
    return Format(Tr("\"No %d のファイル\r\n\"%s\"を開けません",
                     "\"The file of No %d\r\n\"%s\" cannot be opened"),
                  number, file.c_str());
}
inline std::string EntryReadFailed(int32_t number, const std::string& file) {
    return Format(Tr("\"No %d のファイル\r\n\"%s\"の読み込み中にエラーが発生しました",
                     "\"An error occurred while reading the file of No %d\r\n\"%s\""),
                  number, file.c_str());
}
inline std::string EntryFormatUnknown(int32_t number, const std::string& file) {
    return Format(
        Tr("\"No %d のファイル\r\n\"%s\"の形式が正しくないかサポートされていない形式です",
           "\"The file of No %d\r\n\"%s\" is damaged or of a format that is not supported"),
        number, file.c_str());
}
inline std::string EntryNot8Bits(int32_t number, const std::string& file) {
    return Format(Tr("No %d のファイル\r\n\"%s\" は8Bitカラーの画像ではありません",
                     "The file of No %d\r\n\"%s\" is not a picture of 8-bit colour"),
                  number, file.c_str());
}
inline std::string EntryNot8Or24Bits(int32_t number, const std::string& file) {
    return Format(Tr("No %d のファイル\r\n\"%s\" は8Bitまたは24Bitカラーの画像ではありません",
                     "The file of No %d\r\n\"%s\" is not a picture of 8-bit or 24-bit colour"),
                  number, file.c_str());
}
// The term for pixels of alpha 1..254, which the reports print with their count.
inline std::string SemiTransparent() {
    // Only the term, without a placeholder for the count.
    return Tr("半透明のピクセル", "semi-transparent pixels");
}
inline std::string DuplicateFrame() {
    return Tr("パターンに重複データを追加しようとしました",
              "A duplicate entry was about to be added to the pattern");
}

} // namespace PatternTexts
