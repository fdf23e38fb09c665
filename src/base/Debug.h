// The game's logger. Every game message goes through these static families;
// a build-time level decides which of them write. The release configuration
// writes only LogForce; the development configuration (debug builds and the
// tests) writes every family with its level shown.
#pragma once

#include "engine/core/Log.h"

#include <concepts>
#include <sstream>
#include <string>
#include <string_view>
#include <typeinfo>

// Names the source of a log line: the class of a context object, or a type.
class LogContext {
public:
    LogContext() = default;

    template <class T>
    LogContext(const T* context) // NOLINT: implicit on purpose, callers pass `this`
        : _type(context ? &typeid(*context) : nullptr)
    {
    }

    template <class T>
    [[nodiscard]] static LogContext Of()
    {
        LogContext ctx;
        ctx._type = &typeid(T);
        return ctx;
    }

    // Named when a line is written: a build that writes no line of a family never names it.
    [[nodiscard]] const std::string& Name() const
    {
        if (_type && _name.empty())
            _name = ClassName(*_type);
        return _name;
    }
    [[nodiscard]] bool Empty() const noexcept { return !_type; }

    // The unqualified class name of a type ("App::Single::GKGroup" -> "GKGroup",
    // "App::Legacy::Singleton<App::AppManager>" -> "Singleton<AppManager>").
    [[nodiscard]] static std::string ClassName(const std::type_info& type);

private:
    const std::type_info* _type = nullptr;
    mutable std::string _name;
};

class Debug {
public:
    enum class LogLevel { NONE = 1, ERROR = 2, TRACE = 3, NORMAL = 4 };

    static constexpr const char* DEBUG_LEVEL_FORCED_DEFINE = "DEBUG_LEVEL_FORCED";

#if defined(VANTARO_DEV_LOG) || defined(DEBUG_LEVEL_FORCED)
    static constexpr LogLevel CurrentLevel = LogLevel::NORMAL;
#else
    static constexpr LogLevel CurrentLevel = LogLevel::NONE;
#endif

    template <class M> static void Log(const M& message, LogContext ctx = {}) { Write<LogLevel::NORMAL>(engine::LogPriority::Info, message, ctx); }
    template <class M> static void LogTrace(const M& message, LogContext ctx = {}) { Write<LogLevel::TRACE>(engine::LogPriority::Trace, message, ctx); }
    template <class M> static void LogSuccess(const M& message, LogContext ctx = {}) { Write<LogLevel::NORMAL>(engine::LogPriority::Success, message, ctx); }
    template <class M> static void LogWarning(const M& message, LogContext ctx = {}) { Write<LogLevel::ERROR>(engine::LogPriority::Warning, message, ctx); }
    template <class M> static void LogError(const M& message, LogContext ctx = {}) { Write<LogLevel::ERROR>(engine::LogPriority::Error, message, ctx); }
    template <class M> static void LogMark(const M& message, LogContext ctx = {}) { Write<LogLevel::NORMAL>(engine::LogPriority::Info, message, ctx); }

    // Always written, whatever the level: "[{0}] {1}" with a context, else the message.
    template <class M> static void LogForce(const M& message, LogContext ctx = {})
    {
        engine::Log::Write(engine::LogPriority::Force, Format(TextOf(message), ctx));
    }

    // True when a family of `level` writes at the build's level.
    [[nodiscard]] static constexpr bool CanShow(LogLevel level) noexcept { return CanShowAt(level, CurrentLevel); }
    [[nodiscard]] static constexpr bool CanShowAt(LogLevel level, LogLevel current) noexcept
    {
        return static_cast<int>(level) <= static_cast<int>(current);
    }

    // "[{0}] {1}", or the bare message without a context.
    [[nodiscard]] static std::string Format(std::string_view message, const LogContext& ctx);

    // The text form of any value: strings as they are, booleans "True"/"False".
    template <class M>
    [[nodiscard]] static std::string TextOf(const M& message)
    {
        if constexpr (std::convertible_to<const M&, std::string_view>) {
            return std::string(std::string_view(message));
        } else if constexpr (std::same_as<M, bool>) {
            return message ? "True" : "False";
        } else {
            std::ostringstream out;
            out << message;
            return out.str();
        }
    }

private:
    template <LogLevel Level, class M>
    static void Write(engine::LogPriority priority, const M& message, const LogContext& ctx)
    {
        if constexpr (CanShow(Level))
            engine::Log::Write(priority, Format(TextOf(message), ctx));
    }
};
