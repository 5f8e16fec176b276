#pragma once

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

// The shipped sample's own files as examples/sample-files.txt names them (relative, "/"
// separated), so that outputs of a build in the checkout's sample folder are never copied along.
inline std::vector<std::string> SampleFiles() {
    std::ifstream in(std::filesystem::path(VZI_SOURCE_DIR) / "examples" / "sample-files.txt");
    if (!in) throw std::runtime_error("examples/sample-files.txt is missing");
    std::vector<std::string> names;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) names.push_back(line);
    return names;
}

// Copies the sample's own files into the folder, subfolders included.
inline void CopySample(const std::filesystem::path& to) {
    const std::filesystem::path from =
        std::filesystem::path(VZI_SOURCE_DIR) / "examples" / "sample";
    for (const std::string& name : SampleFiles()) {
        std::filesystem::create_directories((to / name).parent_path());
        std::filesystem::copy_file(from / name, to / name);
    }
}
