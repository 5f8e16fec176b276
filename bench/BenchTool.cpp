// Whole-process companions of vzi for bench/whole-process.sh:
//   vzi_bench_tool make SET                   writes the set's images and list, prints its folder
//   vzi_bench_tool floor FOLDER [JOBS] [BYTES] the floor over FOLDER/bench.lst on JOBS threads,
//                                             then BYTES written and synced as the outputs are
#include "BenchData.h"
#include "Floor.h"

#include <cstdio>
#include <fstream>

namespace {

// The image names of a list written by WriteImages: "  12 img12.bmp".
std::vector<std::string> ListedFiles(const std::string& folder) {
    std::vector<std::string> files;
    std::ifstream list(folder + "/bench.lst");
    for (std::string line; std::getline(list, line);) {
        const size_t name =
            line.find_first_not_of(' ', line.find(' ', line.find_first_not_of(' ')));
        if (name == std::string::npos) continue;
        std::string file = line.substr(name);
        while (!file.empty() && (file.back() == '\r' || file.back() == '\n'))
            file.pop_back();
        files.push_back(folder + "/" + file);
    }
    return files;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == "make") {
        const std::vector<std::string> files = bench::FilesOf(args[1]);
        if (files.empty()) return 2;
        std::printf("%s\n", bench::fs::path(files[0]).parent_path().c_str());
        return 0;
    }
    if (args.size() >= 2 && args.size() <= 4 && args[0] == "floor") {
        const int jobs = args.size() >= 3 ? std::stoi(args[2]) : 1;
        const size_t cells = bench::RunFloor(ListedFiles(args[1]), jobs);
        if (args.size() == 4 && !bench::WriteFloorOutput(args[1], std::stoull(args[3]))) return 1;
        return cells > 0 ? 0 : 1;
    }
    std::fprintf(stderr, "usage: vzi_bench_tool make SET | floor FOLDER [JOBS] [BYTES]\n");
    return 2;
}
