// The list shuffle behind every random draw of the tournaments, and the
// emptiness test used throughout. Both take any standard-style container.
#pragma once

#include "engine/core/Random.h"

#include <cstddef>
#include <iterator>
#include <memory>
#include <optional>
#include <ranges>
#include <utility>

namespace App::Legacy {

class CollectionExtensions {
public:
    CollectionExtensions() = delete;

    // Durstenfeld's Fisher-Yates shuffle on the global generator: n - 1 draws
    // with upper bounds n, n - 1, ..., 2. Lists of 0 or 1 element draw nothing.
    template <class List>
    static void Shuffle(List& list)
    {
        using std::swap;
        auto n = static_cast<int>(std::size(list));
        auto first = std::begin(list);
        while (n > 1) {
            const int k = engine::Random::Range(0, n);
            --n;
            swap(first[k], first[n]);
        }
    }

    // True when the sequence is absent or yields no element.
    template <class Sequence>
    [[nodiscard]] static bool IsListNullOrEmpty(const Sequence* sequence)
    {
        return sequence == nullptr || IsListNullOrEmpty(*sequence);
    }
    template <class Sequence>
    [[nodiscard]] static bool IsListNullOrEmpty(const std::shared_ptr<Sequence>& sequence)
    {
        return IsListNullOrEmpty(sequence.get());
    }
    template <class Sequence>
    [[nodiscard]] static bool IsListNullOrEmpty(const std::optional<Sequence>& sequence)
    {
        return !sequence.has_value() || IsListNullOrEmpty(*sequence);
    }
    template <std::ranges::range Sequence>
    [[nodiscard]] static bool IsListNullOrEmpty(const Sequence& sequence)
    {
        return std::ranges::begin(sequence) == std::ranges::end(sequence);
    }
};

} // namespace App::Legacy
