// The generated image sets the benchmarks build: files are written once and kept in the data
// folder (VZI_BENCH_DATA, default the system's temporary folder), so later runs only read them.
#pragma once

#include "document/ListFile.h"
#include "platform/Dib.h"
#include "platform/FileNames.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace bench {

namespace fs = std::filesystem;

constexpr int ImageSize = 160;
constexpr uint32_t KeyCellId = 0; // the transparent cell (magenta)

// A cell's pixels from its id: colours that differ for every id and are never flat, so no
// generated cell but KeyCellId equals the key cell.
inline void PaintCell(TDIB& image, int cellX, int cellY, uint32_t id) {
    for (int y = 0; y < 16; ++y) {
        uint8_t* row = image.ScanLineWrite(cellY * 16 + y) + cellX * 16 * 3;
        for (int x = 0; x < 16; ++x) {
            if (id == KeyCellId) {
                row[3 * x + 0] = 255, row[3 * x + 1] = 0, row[3 * x + 2] = 255;
                continue;
            }
            const uint32_t v = id * 2654435761u + static_cast<uint32_t>(y * 16 + x) * 40503u;
            row[3 * x + 0] = static_cast<uint8_t>(id);
            row[3 * x + 1] = static_cast<uint8_t>(id >> 8);
            row[3 * x + 2] = static_cast<uint8_t>((id >> 16) ^ ((v >> 13) & 0x3F) ^ 0x40);
        }
    }
}

inline fs::path DataFolder() {
    const char* env = std::getenv("VZI_BENCH_DATA");
    return env ? fs::path(env) : fs::temp_directory_path() / "vzi-bench-data";
}

// Writes count images of size x size pixels and a list file "bench.lst" naming them in order;
// image i's cells take their ids from pick(i, cell). Existing files are kept.
template <typename Pick>
std::vector<std::string> WriteImages(const fs::path& folder, int count, int size, Pick pick) {
    fs::create_directories(folder);
    std::vector<std::string> names;
    TListDocument document;
    const int cells = size / 16;
    for (int i = 0; i < count; ++i) {
        const std::string name = "img" + std::to_string(i) + ".bmp";
        const fs::path path = folder / name;
        names.push_back(path.string());
        document.Rows.push_back({i, "", "", "", name});
        if (fs::exists(path)) continue;
        TDIB image;
        image.SetSize(size, size, 24);
        for (int cy = 0; cy < cells; ++cy)
            for (int cx = 0; cx < cells; ++cx)
                PaintCell(image, cx, cy, pick(i, cy * cells + cx));
        image.SaveToFile(path.string());
    }
    const fs::path list = folder / "bench.lst";
    if (!fs::exists(list)) SaveListFile(document, FromNativePath(list.string()));
    return names;
}

// An animation-like set of 160 x 160 images: the top-left cell and about a quarter of the others
// transparent, the rest drawn from a window of the pool that moves on by pool / count cells per
// frame, so neighbouring frames share most cells and about `pool` cells are distinct in all.
inline std::vector<std::string> AnimationFiles(const std::string& name, int count, uint32_t pool) {
    const uint32_t step = pool / static_cast<uint32_t>(count);
    return WriteImages(DataFolder() / name, count, ImageSize, [=](int i, int cell) -> uint32_t {
        std::mt19937 random(static_cast<uint32_t>(i * 131 + cell));
        if (cell == 0 || random() % 4 == 0) return KeyCellId;
        return static_cast<uint32_t>((i * step + random() % (4 * step)) % pool + 1);
    });
}

// The typical set: 2,000 images of about 20,000 distinct cells. Mode 0 holds only image numbers
// 0..255 and 1,800 cells, so its typical set is 256 frames of a pool of 1,700.
inline std::vector<std::string> TypicalFiles() {
    return AnimationFiles("animation2000", 2000, 20000);
}
inline std::vector<std::string> TypicalMode0Files() {
    return AnimationFiles("animation256", 256, 1700);
}

// Every cell distinct: cells / 100 images of 160 x 160.
inline std::vector<std::string> DistinctFiles(int cells) {
    return WriteImages(DataFolder() / ("distinct" + std::to_string(cells)), cells / 100, ImageSize,
                       [](int i, int cell) { return static_cast<uint32_t>(i * 100 + cell) + 1; });
}

// The set of a name: "typical", "typical-mode0", "distinct100000", "distinct1000000".
inline std::vector<std::string> FilesOf(const std::string& set) {
    if (set == "typical") return TypicalFiles();
    if (set == "typical-mode0") return TypicalMode0Files();
    if (set.starts_with("distinct")) return DistinctFiles(std::stoi(set.substr(8)));
    return {};
}

} // namespace bench
