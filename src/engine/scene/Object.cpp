/*
 * Gives each object its own life token and the next id.
 */
#include "engine/scene/Object.h"

namespace engine {
namespace {
uint64_t g_nextInstanceId = 1;
}

Object::Object() : _life(std::make_shared<const char>('\0')), _instanceId(g_nextInstanceId++) {}

Object::~Object() = default;

} // namespace engine
