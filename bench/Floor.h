// The floor a build is measured against: every listed file read once with one read(), cut into
// the cells of mode 2 (the whole image, key colour around it) and every cell hashed with XXH3
// into an open-addressing table of hashes. No output, no cell kept: nothing a build could skip.
#pragma once

#include "platform/LittleEndian.h"

#include <xxhash.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace bench {

class TFloorTable {
  public:
    TFloorTable() : slots_(1 << 16, 0) {}
    // True when the hash is new.
    bool Insert(uint64_t hash) {
        hash |= 1; // 0 marks a free slot
        size_t slot = hash & (slots_.size() - 1);
        for (; slots_[slot] != 0; slot = (slot + 1) & (slots_.size() - 1))
            if (slots_[slot] == hash) return false;
        slots_[slot] = hash;
        if (++count_ * 2 > slots_.size()) Grow();
        return true;
    }
    size_t Count() const { return count_; }

  private:
    void Grow() {
        std::vector<uint64_t> old(slots_.size() * 2, 0);
        old.swap(slots_);
        count_ = 0;
        for (uint64_t hash : old)
            if (hash != 0) Insert(hash);
    }
    std::vector<uint64_t> slots_;
    size_t count_ = 0;
};

// One 24-bit bottom-up BMP: read, cut, hash. Returns the cells cut, 0 when it is no such file.
inline size_t FloorFile(const std::string& path, std::vector<uint8_t>& bytes, TFloorTable& table) {
    const int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0) return 0;
    struct stat st {};
    fstat(fd, &st);
    bytes.resize(static_cast<size_t>(st.st_size));
    const ssize_t got = read(fd, bytes.data(), bytes.size());
    close(fd);
    if (got != st.st_size || got < 54) return 0;
    const uint8_t* file = bytes.data();
    const int width = static_cast<int>(LittleEndian::Read32(file + 18)),
              height = static_cast<int>(LittleEndian::Read32(file + 22));
    const size_t rowBytes = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
    const uint8_t* pixels = file + LittleEndian::Read32(file + 10);
    if (width <= 0 || height <= 0 || file[28] != 24 ||
        LittleEndian::Read32(file + 10) + rowBytes * static_cast<size_t>(height) > bytes.size())
        return 0;
    const uint8_t* key = pixels + (static_cast<size_t>(height) - 1) * rowBytes;
    const int columnsRight = (width - width / 2 + 15) / 16;
    const int firstRow = 15 - (height + 15) / 16;
    uint8_t cell[768];
    size_t cells = 0;
    for (int row = firstRow; row <= 14; ++row) {
        for (int column = 10 - columnsRight; column <= columnsRight + 9; ++column, ++cells) {
            const int x0 = 16 * column + width / 2 - 160, y0 = height + 16 * row - 240;
            const bool whole = x0 >= 0 && y0 >= 0 && x0 + 16 <= width && y0 + 16 <= height;
            if (!whole)
                for (int i = 0; i < 256; ++i)
                    std::memcpy(cell + 3 * i, key, 3);
            const int left = std::max(x0, 0), right = std::min(x0 + 16, width);
            for (int y = std::max(y0, 0); y < std::min(y0 + 16, height); ++y)
                if (left < right)
                    std::memcpy(cell + (y - y0) * 48 + (left - x0) * 3,
                                pixels + static_cast<size_t>(height - 1 - y) * rowBytes +
                                    static_cast<size_t>(left) * 3,
                                static_cast<size_t>(right - left) * 3);
            table.Insert(XXH3_64bits(cell, sizeof cell));
        }
    }
    return cells;
}

// The floor over files on `jobs` threads, each with a table of its own. Returns the cells cut.
inline size_t RunFloor(const std::vector<std::string>& files, int jobs) {
    std::atomic<size_t> next{0}, cells{0};
    auto serve = [&] {
        TFloorTable table;
        std::vector<uint8_t> bytes;
        size_t mine = 0;
        for (size_t i; (i = next++) < files.size();)
            mine += FloorFile(files[i], bytes, table);
        cells += mine;
    };
    std::vector<std::thread> threads;
    for (int i = 1; i < jobs; ++i)
        threads.emplace_back(serve);
    serve();
    for (std::thread& thread : threads)
        thread.join();
    return cells;
}

// What writing the build's outputs costs at least: `size` bytes written to a new file in
// folder, synced and renamed into place, as a safe save does.
inline bool WriteFloorOutput(const std::string& folder, size_t size) {
    const std::string temporary = folder + "/floor-output.tmp";
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    std::vector<uint8_t> chunk(1 << 20, 0x5A);
    bool ok = true;
    for (size_t done = 0; ok && done < size;) {
        const size_t n = std::min(chunk.size(), size - done);
        ok = write(fd, chunk.data(), n) == static_cast<ssize_t>(n);
        done += n;
    }
    ok = fsync(fd) == 0 && ok;
    close(fd);
    ok = ok && rename(temporary.c_str(), (folder + "/floor-output").c_str()) == 0;
    return ok;
}

} // namespace bench
