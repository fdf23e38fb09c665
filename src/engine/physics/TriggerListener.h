// Components that want to hear about triggers they enter or leave also derive
// from this; the physics system finds them on both objects of a trigger contact.
#pragma once

namespace engine {

struct Collision;

class TriggerListener {
public:
    virtual ~TriggerListener() = default;
    virtual void OnTriggerEnter(const Collision&) {}
    virtual void OnTriggerStay(const Collision&) {}
    virtual void OnTriggerExit(const Collision&) {}
};

} // namespace engine
