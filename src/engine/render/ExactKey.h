// The words of an exact key: integers as they are, floats as their bits, so
// a NaN equals itself and two keys are equal only when every value is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace engine {

class ExactKey {
public:
    [[nodiscard]] bool Empty() const noexcept { return _words.empty(); }
    bool operator==(const ExactKey&) const = default;

protected:
    void Reserve(size_t words) { _words.reserve(words); }
    void Add(uint32_t word) { _words.push_back(word); }
    void Add(float value)
    {
        uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        _words.push_back(bits);
    }
    void Add(uint64_t value)
    {
        _words.push_back(static_cast<uint32_t>(value));
        _words.push_back(static_cast<uint32_t>(value >> 32));
    }
    // Any glm vector, its components as floats.
    template <typename Vec> void AddVec(const Vec& v)
    {
        for (int i = 0; i < Vec::length(); ++i)
            Add(static_cast<float>(v[i]));
    }

private:
    std::vector<uint32_t> _words;
};

} // namespace engine
