// The desktop's reader thread.
#include "engine/platform/LineReader.h"

#include <thread>

namespace engine::platform {

// The callbacks move into the thread's closure, because this call returns at once; whatever they
// refer to must stay alive until the thread has finished with it.
void ReadLines(size_t, std::function<bool(std::string&)> readLine, std::function<void(std::string)> onLine,
               std::function<void()> onEnd)
{
    std::thread([readLine = std::move(readLine), onLine = std::move(onLine), onEnd = std::move(onEnd)] {
        std::string line;
        while (readLine(line))
            onLine(line);
        onEnd();
    }).detach();
}

} // namespace engine::platform
