// Whole-process companions of vzi for bench/whole-process.sh:
//   vzi_bench_tool make SET                   writes the set's images and list, prints its folder
//   vzi_bench_tool floor FOLDER [JOBS] [BYTES] the floor over FOLDER/bench.lst on JOBS threads,
//                                             then BYTES written and synced as the outputs are
//   vzi_bench_tool watch FOLDER VZI RUNS      runs `VZI build --watch` on FOLDER/bench.lst,
//                                             changes a picture RUNS times and prints the
//                                             median milliseconds from the write to the line
//                                             that tells the outputs were rebuilt, then the
//                                             median build time that line gives
#include "BenchData.h"
#include "Floor.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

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

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// One line of the watch's standard output; empty at its end.
std::string ReadLine(int fd) {
    std::string line;
    for (char c; read(fd, &c, 1) == 1;) {
        if (c == '\n') return line;
        line += c;
    }
    return line;
}

// "[10:42:31] built in 0.011 s" -> 11.
double BuiltMilliseconds(const std::string& line) {
    const size_t at = line.find("built in ");
    return at == std::string::npos ? -1 : std::stod(line.substr(at + 9)) * 1000;
}

// The watch started on the list, then one picture written in place RUNS times, each time with
// other pixels, as a paint program saves it; the picture's bytes are put back at the end.
int Watch(const std::string& folder, const std::string& vzi, int runs) {
    int output[2];
    if (pipe(output) != 0) return 1;
    const pid_t child = fork();
    if (child == 0) {
        dup2(output[1], 1);
        close(output[0]);
        execl(vzi.c_str(), vzi.c_str(), "build", "--quiet", "--reduce", "off", "--watch",
              (folder + "/bench.lst").c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(output[1]);
    ReadLine(output[0]); // the first build
    const std::string picture = ListedFiles(folder).at(1);
    std::string original;
    {
        std::ifstream in(picture, std::ios::binary);
        original.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::vector<double> latencies, builds;
    for (int run = 0; run < runs; ++run) {
        // Wait for the watch to settle, as a user between two saves does.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        std::string changed = original;
        changed[changed.size() - 100] = static_cast<char>(run + 1);
        const auto start = std::chrono::steady_clock::now();
        std::ofstream(picture, std::ios::binary | std::ios::trunc) << changed;
        const std::string line = ReadLine(output[0]);
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        latencies.push_back(took.count());
        builds.push_back(BuiltMilliseconds(line));
    }
    std::ofstream(picture, std::ios::binary | std::ios::trunc) << original;
    kill(child, SIGINT);
    waitpid(child, nullptr, 0);
    std::printf("%.0f %.0f\n", Median(latencies), Median(builds));
    return 0;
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
    if (args.size() == 4 && args[0] == "watch") return Watch(args[1], args[2], std::stoi(args[3]));
    std::fprintf(stderr, "usage: vzi_bench_tool make SET | floor FOLDER [JOBS] [BYTES] | watch "
                         "FOLDER VZI RUNS\n");
    return 2;
}
