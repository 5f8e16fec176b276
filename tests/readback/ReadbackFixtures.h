#pragma once

#include "buildrun/BuildFixtures.h"
#include "buildrun/ColorReduce.h"
#include "document/ListFile.h"
#include "pattern/PatternBuilder.h"
#include "readback/Verify.h"

#include <random>

// A build variant as the command line names it: --mode and --reduce (-1 = off).
struct TVariant {
    int Mode = 2;
    int Reduce = 1;
    TBuildChoices Choices() const {
        TBuildChoices choices;
        choices.Mode = static_cast<TCreateMode>(Mode);
        choices.Reduce = Reduce >= 0;
        if (choices.Reduce) choices.Method = static_cast<TReductionMethod>(Reduce);
        return choices;
    }
    TVerifyOptions Options(const std::string& listFile, bool fromFiles = false) const {
        return {listFile, Choices(), fromFiles};
    }
    bool Palette() const { return Reduce == 3; }
};

// Random images and their list file in a temporary folder: a few colours so that cells repeat
// within and across images, key-colour areas, offsets, 8-bit images in true-colour builds.
class TRandomList {
  public:
    // All choices come from one seeded generator, so the order of the Next calls decides the
    // images. Adding or moving a call changes what a seed stands for.
    TRandomList(unsigned seed, const TVariant& variant) : random_(seed), variant_(variant) {
        for (int i = 0; i < 256; ++i)
            table_[size_t(i)] =
                TRGBQuad{uint8_t(Next(256)), uint8_t(Next(256)), uint8_t(Next(256)), 0};
        const int entries = 1 + Next(6);
        int32_t number = Next(4);
        for (int i = 0; i < entries; ++i) {
            AddEntry(number, i == 0);
            // Steps of at least 1 keep the numbers ascending and the file names distinct. Only
            // mode 2 gets occasional steps of up to 100000, and a mode 0 list ends before a number
            // above 255.
            number += 1 + Next(variant.Mode == 2 && Next(4) == 0 ? 100000 : 40);
            if (variant.Mode == 0 && number > 255) break;
        }
        TListDocument document;
        document.Rows = rows_;
        document.CurrentFile = ListFile();
        if (std::string error = SaveListFile(document, document.CurrentFile); !error.empty())
            throw std::runtime_error(error);
    }

    std::string ListFile() const { return folder_.Folder() + "BMP3.LST"; }
    std::string NativeListFile() const { return folder_.Native("BMP3.LST"); }
    const TTempFolder& Folder() const { return folder_; }
    const TListEntries& Rows() const { return rows_; }

    // The build list as the build command hands it to the builders.
    TBuildList BuildList() const {
        TBuildList list = MakeBuildList(rows_, variant_.Mode).List;
        for (TBuildRecord& record : list)
            record.FileName = folder_.Folder() + record.FileName;
        return list;
    }

  private:
    // Gives 0 to below - 1, so below must be at least 1.
    int Next(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random_); }

    // Index into the shared table: 0 is the key, 1..colours-1 content.
    uint8_t Paint(int x, int y, const std::vector<int>& blocks, int colours) {
        // The 3 x 3 blocks repeat every 48 pixels in both directions, which makes cells recur.
        // Block 2 at (5, 9) within its cell, with 4 colours, gives 1 + (14 + 1 + 1) % 3 = 2. With
        // 2 colours the divisor is 1 and content gets index 1.
        const int block = blocks[size_t((y / 16) % 3 * 3 + (x / 16) % 3)];
        if (block == 0) return 0;
        return uint8_t(1 + (block * 7 + (x % 16) / 4 + (y % 16) / 8) % (colours - 1));
    }

    void AddEntry(int32_t number, bool first) {
        const bool wide = Next(6) == 0;
        const int width = wide ? 300 + Next(120) : 1 + Next(60);
        const int height = wide ? 200 + Next(70) : 1 + Next(60);
        const int colours = 2 + Next(5);
        std::vector<int> blocks(9);
        for (int& block : blocks)
            block = Next(3) == 0 ? 0 : 1 + Next(3);
        std::vector<uint8_t> indices(size_t(width) * size_t(height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                indices[size_t(y) * size_t(width) + size_t(x)] = Paint(x, y, blocks, colours);
        if (first) indices[0] = 0; // the first image's top-left pixel is the build's key
        const bool eightBits = variant_.Palette() || Next(2) == 0;
        TDIB image;
        if (eightBits) {
            image = MakeImage8(width, height, [&](int x, int y) {
                return indices[size_t(y) * size_t(width) + size_t(x)];
            });
            // The images share one table, because a palette build would show an image with another
            // table in wrong colours.
            image.ColorTable() = table_;
        } else {
            image = MakeImage24(width, height, [&](int x, int y) {
                const TRGBQuad& q = table_[indices[size_t(y) * size_t(width) + size_t(x)]];
                return TColor{q.Red, q.Green, q.Blue};
            });
        }
        const std::string name = "img" + std::to_string(number) + ".bmp";
        image.SaveToFile(folder_.Native(name));
        TListEntry row;
        row.Number = number;
        if (Next(2)) row.OffsetX = std::to_string(Next(81) - 40);
        if (Next(2)) row.OffsetY = std::to_string(Next(81) - 40);
        if (Next(3) == 0) row.AxisY = std::to_string(Next(200) - 100);
        row.FileName = name;
        rows_.push_back(row);
    }

    std::mt19937 random_;
    TVariant variant_;
    TColorTable table_{};
    TTempFolder folder_;
    TListEntries rows_;
};

// The two outputs of a build, made as `vzi build` makes them.
struct TBuiltOutputs {
    std::string Pattern;
    TDIB Sheet;
};

inline TBuiltOutputs BuildOutputs(const TBuildList& list, const TVariant& variant) {
    const bool vexa = variant.Mode == 2;
    TBuildOutput output = MakePatternForMode(list, variant.Mode, variant.Palette(), nullptr);
    if (!output.Message.empty()) throw std::runtime_error(output.Message);
    if (variant.Reduce >= 0 && !variant.Palette())
        ReduceColorDepth(*output.Sheet, variant.Reduce, nullptr);
    TBuiltOutputs outputs;
    outputs.Pattern = vexa ? output.Pattern->PptBytes() : output.Pattern->PatBytes();
    // Saving and loading gives the sheet the form it has when read from a file.
    outputs.Sheet.LoadFromBytes(output.Sheet->SaveToBytes());
    return outputs;
}
