// A kept animator parameter name, for the figures that read the same few
// parameters every frame.
#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// A parameter's name that remembers where it was found: a figure that reads
// the same few parameters every frame keeps one per parameter, and after the
// first read on an animator finds its value by index. A new controller (or
// another animator) is looked up by name again. The name must outlast it
// (a literal).
class AnimatorParam {
public:
    explicit constexpr AnimatorParam(std::string_view name) noexcept : _name(name) {}
    [[nodiscard]] constexpr std::string_view Name() const noexcept { return _name; }

private:
    friend class Animator;
    std::string_view _name;
    mutable uint64_t _valuesId = 0; // the parameter list `_index` is for
    mutable int _index = -1;
};

} // namespace engine
