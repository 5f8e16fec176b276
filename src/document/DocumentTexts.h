#pragma once

#include "platform/IntText.h"
#include "platform/Language.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

// The list file's and the build list's texts.
namespace DocumentTexts {

// Reading and writing a whole file.
inline std::string FileOpenFailed() {
    return Tr("ファイルを開けませんでした", "The file could not be opened");
}
inline std::string FileReadFailed() {
    return Tr("ファイルの読み込みに失敗しました", "The file could not be read");
}
inline std::string FileWriteFailed() {
    return Tr("ファイルの書き込みに失敗しました", "The file could not be written");
}
// After FileReadFailed: the list is no regular file (a device, a FIFO, a folder's link).
inline std::string NotRegularFile() {
    return Tr("通常のファイルではありません", "It is not a regular file");
}
// After FileReadFailed: the list is larger than lists may be; sizes in bytes, shown in MB
// (rounded up, so a file just over the limit does not show the limit itself).
inline std::string FileTooLarge(uint64_t size, uint64_t largest) {
    const double megabytes = std::ceil(static_cast<double>(size) * 10 / (1 << 20)) / 10;
    return Format(Tr("ファイルの大きさは %.1f MB で、上限は %llu MB です",
                     "The file is %.1f MB, the limit is %llu MB"),
                  megabytes, static_cast<unsigned long long>(largest >> 20));
}
// After FileReadFailed: the list did not fit in the memory left.
inline std::string OutOfMemory() {
    return Tr("メモリが不足しています", "Out of memory");
}
// After FileReadFailed when the bytes are neither CP932 nor UTF-8; offset from the file's start.
inline std::string UnreadableByte(int line, size_t offset) {
    return Format(Tr("%d 行目 (ファイル先頭からのオフセット %zu) のバイトはShift-JISとしても"
                     "UTF-8としても読めません",
                     "The bytes of line %d (offset %zu from the start of the file) read neither as "
                     "Shift-JIS nor as UTF-8"),
                  line, offset);
}
// A list that reads, or a build list that comes out, empty.
inline std::string NoValidData() {
    return Tr("有効なデータがありませんでした", "No valid entries were found");
}
// Nothing to save, and a builder given no entries.
inline std::string NoValidEntries() {
    return Tr("有効なデータがありません", "There are no valid entries");
}

// A line of the list file, by its line number.
inline std::string LineMalformed(int line) {
    // ParseLine returns this when the trimmed line has no space, so head and file name cannot be
    // told apart.
    return Format(Tr("%d 行目に誤りがあります", "Line %d is not valid"), line);
}
// Although Y stands before X in a line, X is converted first: with both unreadable, this message
// appears and the Y one does not.
inline std::string LineOffsetXNotNumber(int line) {
    return Format(Tr("%d 行目のＸオフセットを数値に変換できません",
                     "The X offset in line %d is not a number"),
                  line);
}
inline std::string LineOffsetYNotNumber(int line) {
    return Format(Tr("%d 行目のＹオフセットを数値に変換できません",
                     "The Y offset in line %d is not a number"),
                  line);
}
// Reached only once both offsets have converted, so an unreadable Y offset is reported ahead of an
// X offset out of range.
inline std::string LineOffsetXOutOfRange(int line) {
    return Format(
        Tr("%d 行目のＸオフセットは範囲外です", "The X offset in line %d is out of range"), line);
}
inline std::string LineOffsetYOutOfRange(int line) {
    return Format(
        Tr("%d 行目のＹオフセットは範囲外です", "The Y offset in line %d is out of range"), line);
}
inline std::string LineAxisYNotNumber(int line) {
    return Format(
        Tr("%d 行目のＹ軸を数値に変換できません", "The Y axis in line %d is not a number"), line);
}
// Takes no entry number, because the parser has no usable one at this point.
inline std::string LineNumberInvalid(int line) {
    return Format(Tr("%d 行目のナンバーは範囲外か数値ではありません",
                     "The number in line %d is out of range or not a number"),
                  line);
}
// From here on the messages name the picture number too: ParseLine has accepted it before it looks
// at the file name.
inline std::string LineFileNameMissing(int line, int32_t number) {
    return Format(Tr("%d行目,画像番号%dにファイル名が指定されていません",
                     "Line %d, picture number %d: no file name is given"),
                  line, number);
}
inline std::string LineFileNameInvalid(int line, int32_t number) {
    return Format(Tr("%d行目,画像番号%dのファイル名の指定は無効です",
                     "Line %d, picture number %d: the file name is not valid"),
                  line, number);
}
inline std::string LineNotBitmap(int line, int32_t number) {
    return Format(Tr("%d行目,画像番号%dにBitmapファイルが指定されていません",
                     "Line %d, picture number %d: no bitmap file is given"),
                  line, number);
}
// The last check on a line, so it appears only for a line that is valid in every other respect.
inline std::string LineNumberTaken(int line, int32_t number) {
    return Format(Tr("%d 行目に指定されているナンバー %d はすでに存在します",
                     "Line %d: the number %d already exists"),
                  line, number);
}

// An entry, by its number.
inline std::string NumberTaken(int32_t number) {
    return Format(Tr("No %d はすでに存在します", "No %d already exists"), number);
}
// Passed to CheckRowNumber as a TNumberText, which fixes the form of this and the following offset
// and axis messages: one int32_t in, one string out.
inline std::string OffsetXNotNumber(int32_t number) {
    return Format(
        Tr("No %d のＸオフセットを数値に変換できません", "No %d: the X offset is not a number"),
        number);
}
inline std::string OffsetYNotNumber(int32_t number) {
    return Format(
        Tr("No %d のＹオフセットを数値に変換できません", "No %d: the Y offset is not a number"),
        number);
}
inline std::string OffsetXOutOfRange(int32_t number) {
    return Format(Tr("No %d のＸオフセットは範囲外です", "No %d: the X offset is out of range"),
                  number);
}
inline std::string OffsetYOutOfRange(int32_t number) {
    return Format(Tr("No %d のＹオフセットは範囲外です", "No %d: the Y offset is out of range"),
                  number);
}
inline std::string AxisYNotNumber(int32_t number) {
    return Format(Tr("No %d のＹ軸を数値に変換できません", "No %d: the Y axis is not a number"),
                  number);
}
inline std::string FileNameMissing(int32_t number) {
    return Format(Tr("No %d のファイル名が指定されていません", "No %d: no file name is given"),
                  number);
}
inline std::string FileNameInvalid(int32_t number) {
    return Format(Tr("No %d のファイル名の指定は無効です", "No %d: the file name is not valid"),
                  number);
}
inline std::string NotBitmap(int32_t number) {
    return Format(
        Tr("No %d にBitmapファイルが指定されていません", "No %d: no bitmap file is given"), number);
}
// Raised while encoding for the save, before any byte reaches the file.
inline std::string NotShiftJis(int32_t number) {
    return Format(Tr("No %d のファイル名はShift-JISで表せない文字を含んでいます",
                     "No %d: the file name holds characters that Shift-JIS cannot write"),
                  number);
}
inline std::string NumberOutOfRange(int32_t number) {
    return Format(Tr("No %d は範囲外です", "No %d is out of range"), number);
}
inline std::string NumberOutOfStandardRange(int32_t number) {
    return Format(
        Tr("No %d は標準モードでは範囲外です", "No %d is out of range in the standard mode"),
        number);
}

} // namespace DocumentTexts
