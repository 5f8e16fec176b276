#pragma once

#include "platform/IntText.h"
#include "platform/Language.h"

#include <cstddef>
#include <cstdint>
#include <string>

// The builders' texts and the pattern-file readers'. An entry's texts name its number and its image
// file.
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

// Reading a pattern file.
inline std::string FileEmpty() {
    return "the file is empty";
}
// record: the number of the last, short record; rest: its bytes.
inline std::string PatNoWholeRecords(size_t bytes, size_t record, size_t rest) {
    return Format("truncated: %zu bytes are no whole number of 600-byte records "
                  "(record %zu holds only %zu bytes)",
                  bytes, record, rest);
}
inline std::string PatTooFewRecords(size_t records) {
    return Format("truncated: %zu records, but a .PAT file holds at least 256", records);
}
inline std::string PatTooManyRecords(size_t records) {
    return Format("%zu records, but a .PAT file holds at most 65535 (numbers 0 to 65534)", records);
}
inline std::string PatRowEnds(unsigned first, unsigned last, int lowest, int highest) {
    return Format("words 0 and 1 read %u and %u, but the row's cells run from column %d to %d",
                  first, last, lowest, highest);
}
inline std::string PatRecordError(uint32_t number, int row, const std::string& error) {
    return Format("record %u (No %u), row %d: %s", number, number, row, error.c_str());
}
inline std::string PptMarkTruncated() {
    return "truncated: the file ends inside its \"PPAT\" mark";
}
inline std::string PptNoMark() {
    return "not a .PPT pattern file: it does not start with \"PPAT\"";
}
inline std::string PptHeadTruncated(size_t bytes) {
    return Format("truncated: %zu bytes, too short for the file's head", bytes);
}
inline std::string PptFrameHeadTruncated(uint32_t frame, uint32_t frames, size_t at, size_t bytes) {
    return Format("truncated: frame %u of %u starts at byte %zu but its 32-byte head ends "
                  "after the end of the file (%zu bytes)",
                  frame, frames, at, bytes);
}
inline std::string PptRunsTruncated(uint32_t frame, uint32_t frames, int32_t number, uint32_t runs,
                                    size_t bytes) {
    return Format("truncated: frame %u of %u (No %d) has %u runs, which end after the end "
                  "of the file (%zu bytes)",
                  frame, frames, number, runs, bytes);
}
inline std::string PptFramesOutOfOrder(uint32_t frame, int32_t number, int32_t previous) {
    return Format("frame %u (No %d) follows No %d: frame numbers must ascend", frame, number,
                  previous);
}
inline std::string PptBytesAfterFrames(size_t bytes, uint32_t frames) {
    return Format("%zu bytes follow the last of the %u frames", bytes, frames);
}

} // namespace PatternTexts
