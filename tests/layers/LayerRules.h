// The include rules of src/: the layer order (docs/layers.txt), the includes
// read from the sources, and the check that names every include against the
// order and every circle between folders of one layer.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace layers {

struct Layer {
    std::vector<std::string> folders; // paths under src/: "engine/core", "shell", "main.cpp"
    bool unordered = false;           // its folders may include each other freely
};

struct LayerOrder {
    std::vector<Layer> layers; // bottom first
    std::vector<std::string> errors;

    // The order's text: one layer a line, '#' starts a comment.
    [[nodiscard]] static LayerOrder Parse(std::string_view text);
    // The index of the layer of the longest folder holding `path`, or -1.
    [[nodiscard]] int LayerOf(std::string_view path, std::string* folder = nullptr) const;
};

struct Include {
    std::string file;   // the including file, under src/: "engine/core/Log.cpp"
    std::string target; // the included file, under src/
    int line = 0;
};

// Every quoted include in src/ that names a file of src/ (from src/, or
// beside the including file).
[[nodiscard]] std::vector<Include> ReadIncludes(const std::filesystem::path& srcRoot);

// One line per fault: "src/<file>:<line>: #include \"<target>\" ...".
[[nodiscard]] std::vector<std::string> Check(const LayerOrder& order, const std::vector<Include>& includes);

} // namespace layers
