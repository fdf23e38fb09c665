// Context names and line formatting of the game's logger.
#include "base/Debug.h"

#include "engine/core/TypeName.h"

std::string LogContext::ClassName(const std::type_info& type)
{
    return engine::ShortTypeName(type);
}

std::string Debug::Format(std::string_view message, const LogContext& ctx)
{
    if (ctx.Empty())
        return std::string(message);
    std::string line;
    // The 3 covers the brackets and the space: context "Ball" with message "hit" gives "[Ball]
    // hit", 4 + 3 + 3 = 10 characters.
    line.reserve(ctx.Name().size() + message.size() + 3);
    line += '[';
    line += ctx.Name();
    line += "] ";
    line += message;
    return line;
}
