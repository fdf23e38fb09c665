// Conversions shared by several subsystems: Unix-time clocks, date parsing,
// hexadecimal colours, the screen aspect class, random identifiers and enum
// names. Stateless apart from the main-camera aspect source the renderer
// installs.
#pragma once

#include "base/Debug.h"
#include "engine/core/Color.h"

#include <chrono>
#include <concepts>
#include <cstdint>
#include <functional>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace App::Legacy {

// One member of an enum's name table.
template <class E>
struct EnumName {
    std::string_view name;
    E value;
};

// An enum whose name table is found by argument-dependent lookup: a function
// `EnumNames(E)` beside the enum returning a range of EnumName<E>.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { *std::ranges::begin(EnumNames(e)) } -> std::convertible_to<EnumName<E>>;
};

class LegacyUtils {
public:
    LegacyUtils() = delete;

    enum class AppAspectRatio : int32_t { AR3_4 = 0, AR9_16 = 1, AR9_185 = 2 };

    // A wall-clock reading with no zone attached (what a device clock shows).
    using DateTime = std::chrono::local_time<std::chrono::milliseconds>;
    using Clock = std::chrono::system_clock;

    // Whole seconds / milliseconds from the epoch to the device's current UTC time.
    [[nodiscard]] static int32_t GetUnixTime();
    [[nodiscard]] static int64_t GetUTCUnixTimeMs();
    // Whole seconds from the epoch to the device's local wall-clock time.
    [[nodiscard]] static int32_t GetLocalTUnixTime();
    // The same clocks at a given instant.
    [[nodiscard]] static int32_t GetUnixTime(Clock::time_point now);
    [[nodiscard]] static int64_t GetUTCUnixTimeMs(Clock::time_point now);
    [[nodiscard]] static int32_t GetLocalTUnixTime(Clock::time_point now);

    // Whole seconds from the epoch to the reading of `dateTime`, truncated
    // towards zero; readings outside the 32-bit range are clamped to it.
    [[nodiscard]] static int32_t ConvertDatetimeToUnixTime(DateTime dateTime);

    // Parses an HTTP date ("Wed, 23 Dec 2026 04:59:08 GMT"), an ISO 8601 date
    // ("2026-12-23", "2026-12-23T04:59:08.250Z", "... +02:00") or the
    // invariant "12/23/2026 04:59:08". A text that names a zone gives that
    // instant as local wall-clock time; one without a zone is read as it
    // stands. Anything else gives nothing and, when asked, says why in `error`.
    [[nodiscard]] static std::optional<DateTime> ConvertStringToDateTime(std::string_view str,
                                                                         std::string* error = nullptr);

    // Opaque colour from "RRGGBB" (the first six characters; no leading #).
    // A text without six hex digits there logs an error and gives opaque white.
    [[nodiscard]] static engine::Color ConvertHexToColor(std::string_view hex);

    // The aspect class of the main camera's view (width / height).
    [[nodiscard]] static AppAspectRatio GetAppAspectRatio();
    [[nodiscard]] static AppAspectRatio GetAppAspectRatio(float aspect);
    // The renderer installs where the main camera's aspect comes from; without
    // one the canvas reference shape 1080 x 1920 is used.
    static void SetMainCameraAspectSource(std::function<float()> source);

    // A new random RFC 4122 version 4 UUID, 36 characters, lower case.
    [[nodiscard]] static std::string GetUUID();

    // The member of E named exactly `str`, or nothing.
    template <NamedEnum E>
    [[nodiscard]] static std::optional<E> TryConvertStringToEnum(std::string_view str)
    {
        for (const EnumName<E>& entry : EnumNames(E{}))
            if (entry.name == str)
                return entry.value;
        return std::nullopt;
    }

    // The member of E named exactly `str`; an unknown name logs an error and
    // gives `fallback` (the member with value 0 unless told otherwise).
    template <NamedEnum E>
    [[nodiscard]] static E ConvertStringToEnum(std::string_view str, E fallback = E{})
    {
        if (auto value = TryConvertStringToEnum<E>(str))
            return *value;
        Debug::LogError("[ConvertStringToEnum] No member of " + LogContext::ClassName(typeid(E))
                            + " is named \"" + std::string(str) + "\"",
                        LogContext::Of<LegacyUtils>());
        return fallback;
    }

    // The name of a member, empty for a value without one.
    template <NamedEnum E>
    [[nodiscard]] static std::string_view GetEnumName(E value)
    {
        for (const EnumName<E>& entry : EnumNames(E{}))
            if (entry.value == value)
                return entry.name;
        return {};
    }
};

} // namespace App::Legacy
