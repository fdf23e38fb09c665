/*
 * Parses the written layer order, gathers the includes of a source tree and reports the ones that
 * break the order. A layer's index is its height, so the sequence of lines in the text is itself
 * the rule. Parse collects errors instead of stopping, and Check passes them on ahead of its own
 * faults. For each include Check asks LayerOf for both ends and compares the indexes: downward is
 * fine, upward is a fault, and sideways includes within an ordered layer are set aside and then
 * searched for circles.
 */
#include "layers/LayerRules.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace layers {
namespace {

std::vector<std::string> Words(std::string_view line)
{
    std::istringstream in{std::string(line)};
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

// True for the path itself and for what lies beneath it. The slash test keeps engine/platform from
// holding engine/platformer/X.cpp, and the length test must come first so that the index stays in
// range.
bool Holds(std::string_view folder, std::string_view path)
{
    return path == folder || (path.size() > folder.size() && path.starts_with(folder) && path[folder.size()] == '/');
}

std::string Where(const Include& inc)
{
    return "src/" + inc.file + ":" + std::to_string(inc.line) + ": #include \"" + inc.target + "\"";
}

} // namespace

LayerOrder LayerOrder::Parse(std::string_view text)
{
    LayerOrder order;
    std::set<std::string> seen;
    std::istringstream in{std::string(text)};
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        // Cut before the line is split, so a comment may follow the folders, and a line with only
        // a comment counts as blank. The number has already gone up, so errors still name the line
        // of the text.
        if (auto hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        std::vector<std::string> words = Words(line);
        if (words.empty())
            continue;
        Layer layer;
        if (words.front() == "unordered") {
            layer.unordered = true;
            words.erase(words.begin());
        }
        for (auto& folder : words) {
            // Holds looks for a slash right after the name, so a folder written with one at its
            // end would match nothing below it.
            while (folder.size() > 1 && folder.back() == '/')
                folder.pop_back();
            // A repeated name is reported but kept; in LayerOf the first layer naming it wins.
            if (!seen.insert(folder).second)
                order.errors.push_back("line " + std::to_string(number) + ": " + folder + " is named twice");
            layer.folders.push_back(folder);
        }
        if (layer.folders.empty())
            order.errors.push_back("line " + std::to_string(number) + ": a layer without folders");
        else
            order.layers.push_back(std::move(layer));
    }
    if (order.layers.empty())
        order.errors.push_back("no layers");
    return order;
}

// The longest matching name wins, and on equal length the lower layer, since only a strictly
// longer one replaces it. The folder argument is written only on a match, so after -1 it holds
// what the caller put there.
int LayerOrder::LayerOf(std::string_view path, std::string* folder) const
{
    int found = -1;
    size_t longest = 0;
    for (size_t i = 0; i < layers.size(); ++i)
        for (const auto& f : layers[i].folders)
            if (Holds(f, path) && f.size() > longest) {
                longest = f.size();
                found = static_cast<int>(i);
                if (folder)
                    *folder = f;
            }
    return found;
}

std::vector<Include> ReadIncludes(const std::filesystem::path& srcRoot)
{
    // Matches quoted includes only; those in angle brackets are passed over.
    static const std::regex kInclude(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(srcRoot))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    // Directory iteration has no fixed order; sorting makes the faults come out the same on every
    // run.
    std::sort(files.begin(), files.end());
    std::vector<Include> out;
    for (const auto& file : files) {
        const std::string rel = file.lexically_relative(srcRoot).generic_string();
        std::ifstream in(file);
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            std::smatch m;
            if (!std::regex_search(line, m, kInclude))
                continue;
            const std::filesystem::path named(m[1].str());
            std::error_code ec;
            std::filesystem::path target;
            // The source root is tried first, then the including file's own folder. Normalizing
            // folds away parts such as "..", which would defeat LayerOf's comparison of names.
            if (std::filesystem::is_regular_file(srcRoot / named, ec))
                target = (srcRoot / named).lexically_normal();
            else if (std::filesystem::is_regular_file(file.parent_path() / named, ec))
                target = (file.parent_path() / named).lexically_normal();
            else
                continue; // not one of ours
            out.push_back({rel, target.lexically_relative(srcRoot).generic_string(), number});
        }
    }
    return out;
}

std::vector<std::string> Check(const LayerOrder& order, const std::vector<Include>& includes)
{
    std::vector<std::string> faults;
    for (const auto& e : order.errors)
        faults.push_back("docs/layers.txt: " + e);

    // Folder to folder inside one ordered layer, with one include that shows it.
    std::map<std::string, std::map<std::string, const Include*>> sideways;
    std::set<std::string> unplaced;
    for (const auto& inc : includes) {
        std::string from, to;
        const int a = order.LayerOf(inc.file, &from);
        const int b = order.LayerOf(inc.target, &to);
        if (a < 0) {
            // A file without a layer is reported once, however many includes it has.
            if (unplaced.insert(inc.file).second)
                faults.push_back("src/" + inc.file + ": in no layer of docs/layers.txt");
            continue;
        }
        if (b < 0)
            continue; // reported as a file of its own
        // With core at 0 and platform at 2, core including platform is 2 > 0, a fault; the reverse
        // passes.
        if (b > a)
            faults.push_back(Where(inc) + ": " + from + " may not include " + to + ", a higher layer");
        else if (a == b && from != to && !order.layers[a].unordered)
            sideways[from].emplace(to, &inc);
    }

    // Circles among the folders of a layer: each folder's reach, walked from
    // every folder; a folder that reaches itself lies on a circle.
    std::set<std::string> reported;
    for (const auto& [start, _] : sideways) {
        // Folders already shown on a circle are not started from again, so one circle gives one
        // fault and not one for each of its folders.
        if (reported.count(start))
            continue;
        // Maps each folder to the one it was reached from and doubles as the record of visited
        // folders, which ends the search when a circle does not pass through the start.
        std::map<std::string, std::string> cameFrom;
        std::vector<std::string> todo{start};
        bool closed = false;
        while (!todo.empty() && !closed) {
            const std::string at = todo.back();
            todo.pop_back();
            auto it = sideways.find(at);
            if (it == sideways.end())
                continue;
            for (const auto& [next, inc] : it->second) {
                if (next == start) {
                    cameFrom[start] = at;
                    closed = true;
                    break;
                }
                if (!cameFrom.count(next)) {
                    cameFrom[next] = at;
                    todo.push_back(next);
                }
            }
        }
        if (!closed)
            continue;
        std::vector<std::string> path{start};
        // Follows cameFrom back from the start until it comes round again, then reverses the list
        // into include order. With tasks including time and time including tasks, the path is
        // tasks, time, tasks: two steps, so two includes are printed.
        for (std::string at = cameFrom[start]; at != start; at = cameFrom[at])
            path.push_back(at);
        path.push_back(start);
        std::reverse(path.begin(), path.end());
        std::string text = "circle between folders:";
        for (size_t i = 0; i + 1 < path.size(); ++i) {
            reported.insert(path[i]);
            // Each step of the path was walked along an entry of sideways, so both lookups find
            // one and the pointer is not null.
            text += "\n  " + Where(*sideways[path[i]][path[i + 1]]);
        }
        faults.push_back(text);
    }
    return faults;
}

} // namespace layers
