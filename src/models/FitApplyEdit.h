#pragma once

#include "models/AlignPictures.h"
#include "models/ListEdits.h"
#include "platform/SafeFile.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// A bitmap a step rewrote: its native path and its whole bytes before and after.
struct TRewrittenFile {
    std::string NativePath;
    std::string Before, After;
};

using TFileWriter = std::function<void(const std::string& nativePath, const std::string& bytes)>;

// A picture writer that writes through write and keeps each file's bytes before and after in
// files, so that the step can put them back.
TPictureWriter RecordRewrites(std::vector<TRewrittenFile>& files,
                              TPictureWriter write = WritePictureFile);

// The fit written into the bitmaps as one step: the files, already written, and the offsets of
// every row whose offsets differ between before and after. Undo and redo write the files back
// through write (the safe writer) before they touch the rows.
std::unique_ptr<TListEdit> MakeFitApplyEdit(const TListEntries& before, const TListEntries& after,
                                            std::vector<TRewrittenFile> files,
                                            TFileWriter write = WriteFileSafely);
