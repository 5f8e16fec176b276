#pragma once

#include "platform/IntText.h"

#include <cstddef>
#include <cstdint>
#include <string>

// The list file's and the build list's texts.
namespace DocumentTexts {

// Reading and writing a whole file.
inline std::string FileOpenFailed() {
    return "ファイルを開けませんでした";
}
inline std::string FileReadFailed() {
    return "ファイルの読み込みに失敗しました";
}
inline std::string FileWriteFailed() {
    return "ファイルの書き込みに失敗しました";
}
// After FileReadFailed when the bytes are neither CP932 nor UTF-8; offset from the file's start.
inline std::string UnreadableByte(int line, size_t offset) {
    return Format("%d 行目 (ファイル先頭からのオフセット %zu) のバイトはShift-JISとしても"
                  "UTF-8としても読めません",
                  line, offset);
}
// A list that reads, or a build list that comes out, empty.
inline std::string NoValidData() {
    return "有効なデータがありませんでした";
}
// Nothing to save, and a builder given no entries.
inline std::string NoValidEntries() {
    return "有効なデータがありません";
}

// A line of the list file, by its line number.
inline std::string LineMalformed(int line) {
    return Format("%d 行目に誤りがあります", line);
}
inline std::string LineOffsetXNotNumber(int line) {
    return Format("%d 行目のＸオフセットを数値に変換できません", line);
}
inline std::string LineOffsetYNotNumber(int line) {
    return Format("%d 行目のＹオフセットを数値に変換できません", line);
}
inline std::string LineOffsetXOutOfRange(int line) {
    return Format("%d 行目のＸオフセットは範囲外です", line);
}
inline std::string LineOffsetYOutOfRange(int line) {
    return Format("%d 行目のＹオフセットは範囲外です", line);
}
inline std::string LineAxisYNotNumber(int line) {
    return Format("%d 行目のＹ軸を数値に変換できません", line);
}
inline std::string LineNumberInvalid(int line) {
    return Format("%d 行目のナンバーは範囲外か数値ではありません", line);
}
inline std::string LineFileNameMissing(int line, int32_t number) {
    return Format("%d行目,画像番号%dにファイル名が指定されていません", line, number);
}
inline std::string LineFileNameInvalid(int line, int32_t number) {
    return Format("%d行目,画像番号%dのファイル名の指定は無効です", line, number);
}
inline std::string LineNotBitmap(int line, int32_t number) {
    return Format("%d行目,画像番号%dにBitmapファイルが指定されていません", line, number);
}
inline std::string LineNumberTaken(int line, int32_t number) {
    return Format("%d 行目に指定されているナンバー %d はすでに存在します", line, number);
}

// An entry, by its number.
inline std::string NumberTaken(int32_t number) {
    return Format("No %d はすでに存在します", number);
}
inline std::string OffsetXNotNumber(int32_t number) {
    return Format("No %d のＸオフセットを数値に変換できません", number);
}
inline std::string OffsetYNotNumber(int32_t number) {
    return Format("No %d のＹオフセットを数値に変換できません", number);
}
inline std::string OffsetXOutOfRange(int32_t number) {
    return Format("No %d のＸオフセットは範囲外です", number);
}
inline std::string OffsetYOutOfRange(int32_t number) {
    return Format("No %d のＹオフセットは範囲外です", number);
}
inline std::string AxisYNotNumber(int32_t number) {
    return Format("No %d のＹ軸を数値に変換できません", number);
}
inline std::string FileNameMissing(int32_t number) {
    return Format("No %d のファイル名が指定されていません", number);
}
inline std::string FileNameInvalid(int32_t number) {
    return Format("No %d のファイル名の指定は無効です", number);
}
inline std::string NotBitmap(int32_t number) {
    return Format("No %d にBitmapファイルが指定されていません", number);
}
inline std::string NotShiftJis(int32_t number) {
    return Format("No %d のファイル名はShift-JISで表せない文字を含んでいます", number);
}
inline std::string NumberOutOfRange(int32_t number) {
    return Format("No %d は範囲外です", number);
}
inline std::string NumberOutOfStandardRange(int32_t number) {
    return Format("No %d は標準モードでは範囲外です", number);
}

} // namespace DocumentTexts
