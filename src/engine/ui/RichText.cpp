/*
 * Reads colour markup in one left-to-right pass, Walk, shared by Parse and Strip, so that the
 * coloured spans and the stripped text agree on what is a tag. Walk keeps a stack of colours and
 * hands each stretch between tags to a callback with the colour on top. ParseColor decides whether
 * an opening tag counts.
 */
#include "engine/ui/RichText.h"

#include <array>
#include <cctype>
#include <utility>

namespace engine {
namespace {
constexpr std::string_view OPEN = "<color=";
constexpr std::string_view CLOSE = "</color>";

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    // tolower is undefined for negative values other than EOF, hence the cast to unsigned char.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

glm::vec4 ToVec(Color c) { return {c.r, c.g, c.b, c.a}; }

void Append(std::vector<UiTextSpan>& spans, std::string_view text, Color color)
{
    if (text.empty())
        return;
    const glm::vec4 v = ToVec(color);
    // Joins neighbours of equal colour, so redundant tags do not split a span.
    if (!spans.empty() && spans.back().color == v)
        spans.back().text.append(text);
    else
        spans.push_back({std::string(text), v});
}

// Calls `onText(text, color)` for each run of the markup.
template <class F>
void Walk(std::string_view text, Color base, F&& onText)
{
    // The base colour lies at the bottom and is never popped. In "a<color=red>b</color>c" the runs
    // are "a" in base, "b" in red and "c" in base. A colour left unclosed lasts to the end of the
    // text.
    std::vector<Color> stack{base};
    size_t i = 0;
    size_t runStart = 0;
    auto flush = [&](size_t end) {
        if (end > runStart)
            onText(text.substr(runStart, end - runStart), stack.back());
    };
    while (i < text.size()) {
        if (text.compare(i, OPEN.size(), OPEN) == 0) {
            const size_t close = text.find('>', i + OPEN.size());
            if (close != std::string_view::npos) {
                std::string_view value = text.substr(i + OPEN.size(), close - i - OPEN.size());
                if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                    value = value.substr(1, value.size() - 2);
                if (auto color = RichText::ParseColor(value)) {
                    // The pending run must go out before the push, while its own colour is still
                    // on top.
                    flush(i);
                    stack.push_back(*color);
                    i = close + 1;
                    runStart = i;
                    continue;
                }
            }
        } else if (stack.size() > 1 && text.compare(i, CLOSE.size(), CLOSE) == 0) {
            flush(i);
            stack.pop_back();
            i += CLOSE.size();
            runStart = i;
            continue;
        }
        // Reached by plain characters and by tags that were not accepted, which thus stay in the
        // current run.
        ++i;
    }
    flush(text.size());
}
} // namespace

std::optional<Color> RichText::ParseColor(std::string_view value)
{
    static const std::array<std::pair<std::string_view, Color>, 12> names{{
        {"white", {1, 1, 1, 1}}, {"black", {0, 0, 0, 1}}, {"red", {1, 0, 0, 1}},
        {"green", {0, 0.5f, 0, 1}}, {"lime", {0, 1, 0, 1}}, {"blue", {0, 0, 1, 1}},
        {"yellow", {1, 0.92f, 0.016f, 1}}, {"orange", {1, 0.65f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"cyan", {0, 1, 1, 1}}, {"magenta", {1, 0, 1, 1}},
    }};
    if (value.empty())
        return std::nullopt;
    if (value.front() != '#') {
        for (const auto& [name, color] : names)
            if (name == value)
                return color;
        return std::nullopt;
    }
    const std::string_view hex = value.substr(1);
    std::array<int, 8> d{};
    // Checks eight digits at most; longer values are turned down by the switch on the length.
    for (size_t k = 0; k < hex.size() && k < d.size(); ++k)
        if ((d[k] = HexDigit(hex[k])) < 0)
            return std::nullopt;
    auto byte = [&](size_t k) { return static_cast<float>(d[k] * 16 + d[k + 1]) / 255.f; };
    // One digit stands for two equal ones: 8 * 17 = 136 = 0x88, so "#F80" equals "#FF8800".
    auto nibble = [&](size_t k) { return static_cast<float>(d[k] * 17) / 255.f; };
    switch (hex.size()) {
    case 3: return Color{nibble(0), nibble(1), nibble(2), 1.f};
    case 6: return Color{byte(0), byte(2), byte(4), 1.f};
    case 8: return Color{byte(0), byte(2), byte(4), byte(6)};
    default: return std::nullopt;
    }
}

std::vector<UiTextSpan> RichText::Parse(std::string_view text, Color baseColor)
{
    std::vector<UiTextSpan> spans;
    Walk(text, baseColor, [&](std::string_view run, Color c) { Append(spans, run, c); });
    return spans;
}

std::string RichText::Strip(std::string_view text)
{
    std::string out;
    Walk(text, Color::White(), [&](std::string_view run, Color) { out.append(run); });
    return out;
}

} // namespace engine
