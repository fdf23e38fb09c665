// A stand-in for libFuzzer's driver, linked into the sanitizer test build so
// every fuzz target runs in CI without a clang build: each seed input once,
// then seeded random mutations of them for a few seconds.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

// Each program links exactly one fuzz target, which defines this function; a second one would be a
// duplicate symbol.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

using Bytes = std::vector<uint8_t>;

// Gives a changed copy of `input`, each edit working on the result of the one before. `corpus`
// must not be empty, because the splice takes a remainder by its size; `main` makes sure of that.
Bytes Mutate(const Bytes& input, const std::vector<Bytes>& corpus, std::mt19937& rng)
{
    Bytes out = input;
    // The remainder is 0 to 3, so one to four edits are made.
    const int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits; ++e) {
        switch (rng() % 6) {
        case 0: // flip a bit
            // The same test guards the other edits that pick an existing byte: with no bytes the
            // remainder would divide by zero. The edit is then skipped, so the result can equal
            // the input.
            if (!out.empty())
                out[rng() % out.size()] ^= static_cast<uint8_t>(1u << (rng() % 8));
            break;
        case 1: // an interesting byte
            if (!out.empty()) {
                static const uint8_t special[] = {0, 0xff, '"', '\\', '{', '}', '[', ']', ':', ',', '-', '9', 0x80};
                out[rng() % out.size()] = special[rng() % sizeof(special)];
            }
            break;
        case 2: // insert a byte
            // The `+ 1` lets the position be the end: with 3 bytes it is 0 to 3, and 3 appends.
            out.insert(out.begin() + static_cast<long>(out.empty() ? 0 : rng() % (out.size() + 1)),
                       static_cast<uint8_t>(rng()));
            break;
        case 3: // erase a run
            if (!out.empty()) {
                size_t at = rng() % out.size();
                // The run stops at the end of the data: with 12 bytes and `at` 10, `n` is 1 or 2.
                size_t n = 1 + rng() % std::min<size_t>(16, out.size() - at);
                out.erase(out.begin() + static_cast<long>(at), out.begin() + static_cast<long>(at + n));
            }
            break;
        case 4: // truncate
            if (!out.empty())
                out.resize(rng() % out.size());
            break;
        case 5: { // splice with another input
            const Bytes& other = corpus[rng() % corpus.size()];
            if (!other.empty()) {
                size_t from = rng() % other.size();
                size_t at = out.empty() ? 0 : rng() % out.size();
                // `out` is a copy, so `other` never aliases it, even when both come from the same
                // seed; inserting a vector's own range into itself is not allowed.
                out.insert(out.begin() + static_cast<long>(at), other.begin() + static_cast<long>(from), other.end());
            }
            break;
        }
        }
    }
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s CORPUS_DIR [SECONDS]\n", argv[0]);
        return 2;
    }
    const double seconds = argc > 2 ? std::atof(argv[2]) : 2.0;
    std::vector<Bytes> corpus;
    std::error_code ec;
    // With `ec`, a directory that can't be opened gives no entries instead of throwing.
    for (const auto& entry : std::filesystem::directory_iterator(argv[1], ec)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        corpus.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // One empty input keeps the corpus size above zero for the remainders below and in `Mutate`.
    if (corpus.empty())
        corpus.emplace_back();
    long runs = 0;
    for (const Bytes& input : corpus) {
        LLVMFuzzerTestOneInput(input.data(), input.size());
        ++runs;
    }
    // The fixed seed repeats the same random sequence on each run; the time limit decides how far
    // it gets.
    std::mt19937 rng(12345);
    // The time is checked between inputs only, so a slow input runs past the end.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        Bytes input = Mutate(corpus[rng() % corpus.size()], corpus, rng);
        LLVMFuzzerTestOneInput(input.data(), input.size());
        ++runs;
    }
    std::printf("%ld inputs, no crash\n", runs);
    return 0;
}
