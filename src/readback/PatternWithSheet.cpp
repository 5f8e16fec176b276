#include "readback/PatternWithSheet.h"

#include "platform/Errors.h"
#include "platform/SafeFile.h"
#include "readback/FrameRender.h"
#include "readback/ReadbackTexts.h"

#include <utility>

std::string OpenPatternWithSheet(const TNamedFile& pattern, const TNamedFile& sheet,
                                 TPatternFile& file, TDIB& picture,
                                 std::optional<TPatternFormat> format) {
    const TNamedFile* reading = &pattern;
    try {
        const std::string bytes = ReadWholeFile(pattern.NativePath);
        TPatternReadResult read =
            format ? ReadPatternBytes(bytes, *format) : ReadPatternBytes(bytes);
        if (!read.Error.empty()) return ReadbackTexts::InFile(pattern.Name, read.Error);
        reading = &sheet;
        TDIB loaded;
        loaded.LoadFromFile(sheet.NativePath);
        if (loaded.Compressed()) loaded.Expand();
        if (std::string error = CheckSheet(loaded, read.File.Format); !error.empty())
            return ReadbackTexts::InFile(sheet.Name, error);
        file = std::move(read.File);
        picture = std::move(loaded);
    } catch (const EPlatformError& error) {
        return ReadbackTexts::CannotRead(reading->Name, error.what());
    }
    return "";
}
