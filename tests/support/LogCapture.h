// Collects the log lines written while it lives, for tests that check what
// was logged. Silences the platform log meanwhile unless asked not to.
#pragma once

#include "engine/core/Log.h"

#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

class LogCapture {
public:
    struct Line {
        engine::LogPriority priority;
        std::string text;
    };

    explicit LogCapture(bool silencePlatform = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    [[nodiscard]] const std::vector<Line>& Lines() const { return _lines; }
    // True when some line contains `fragment` (at `priority`, when given).
    [[nodiscard]] bool Contains(std::string_view fragment) const;
    [[nodiscard]] bool Contains(engine::LogPriority priority, std::string_view fragment) const;
    [[nodiscard]] int Count(std::string_view fragment) const;
    [[nodiscard]] std::string All() const;
    void Clear() { _lines.clear(); }

private:
    std::vector<Line> _lines;
    int _sinkId = 0;
    bool _silenced = false;
};

} // namespace testing_support
