/*
 * Draws a human figure from simple shapes and moves them to match a pose. Build creates the parts
 * once for a kit; Apply then takes a HumanPose, a set of joint positions, and stretches capsules
 * between joints and sets spheres on them. Standing and Bend help to make poses. The shapes
 * collected by Build also serve SetOpacity, which fades them, and Blocks, which tests a line of
 * sight against them.
 */
#include "match/HumanLook.h"

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "match/StadiumArt.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace App::Stadium {

namespace {

constexpr float LOOK_TORSO_WIDTH = 0.4f;
// Also used to place the flags just off the front and back of the shirt.
constexpr float LOOK_TORSO_DEPTH = 0.22f;

const glm::vec3 kLookUp(0.0f, 1.0f, 0.0f);

// The rotation that turns +y onto `dir`.
glm::quat LookRotationFromUp(const glm::vec3& dir)
{
    // `dir` must have unit length, as the dot product is used as a cosine. Near straight up or
    // down the cross product vanishes and gives no axis, so those two cases are answered directly.
    const float d = glm::dot(kLookUp, dir);
    if (d > 0.9999f) return glm::quat(1, 0, 0, 0);
    if (d < -0.9999f) return glm::angleAxis(glm::pi<float>(), glm::vec3(1, 0, 0));
    return glm::angleAxis(std::acos(d), glm::normalize(glm::cross(kLookUp, dir)));
}

engine::MeshRenderer* LookShape(engine::GameObject* object, std::shared_ptr<const engine::Mesh> mesh, const engine::Color& color)
{
    object->AddComponent<engine::MeshFilter>(std::move(mesh));
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    engine::Material m;
    m.color = color;
    renderer->SetMaterial(m);
    return renderer;
}

// Part order, as Apply walks them.
enum LookPart : size_t {
    // The values index _parts, so the order must match the Add calls in Build; a new part needs
    // its place in both.
    HEAD, HAIR, NECK, UPPER_ARM_L, UPPER_ARM_R, FOREARM_L, FOREARM_R, HAND_L, HAND_R,
    THIGH_L, THIGH_R, SHIN_L, SHIN_R, BOOT_L, BOOT_R, SHORTS, PART_COUNT
};

} // namespace

// Upright pose with the joints at fixed offsets from `feet`. `forward` is flattened to the ground
// first, so a tilted direction does not tilt the figure, and a vertical or zero one falls back to
// +z.
HumanPose HumanPose::Standing(const glm::vec3& feet, const glm::vec3& forward)
{
    HumanPose p;
    glm::vec3 f = forward - kLookUp * glm::dot(forward, kLookUp);
    f = glm::length(f) > 1e-4f ? glm::normalize(f) : glm::vec3(0, 0, 1);
    const glm::vec3 left = glm::cross(f, kLookUp); // the chest's left
    auto at = [&](float side, float up, float ahead) { return feet + left * side + kLookUp * up + f * ahead; };
    p.forward = f;
    p.pelvis = at(0.0f, 0.95f, 0.0f);
    p.neck = at(0.0f, 1.5f, 0.0f);
    p.head = at(0.0f, 1.7f, 0.01f);
    p.shoulderL = at(0.21f, 1.44f, 0.0f);
    p.shoulderR = at(-0.21f, 1.44f, 0.0f);
    p.elbowL = at(0.26f, 1.15f, -0.02f);
    p.elbowR = at(-0.26f, 1.15f, -0.02f);
    p.handL = at(0.28f, 0.88f, 0.04f);
    p.handR = at(-0.28f, 0.88f, 0.04f);
    p.hipL = at(0.1f, 0.9f, 0.0f);
    p.hipR = at(-0.1f, 0.9f, 0.0f);
    p.kneeL = at(0.12f, 0.5f, 0.03f);
    p.kneeR = at(-0.12f, 0.5f, 0.03f);
    p.footL = at(0.13f, 0.06f, 0.0f);
    p.footR = at(-0.13f, 0.06f, 0.0f);
    return p;
}

// Finds the elbow or knee between `a` and `c` for two bones of equal length `bone`, pushed out
// towards `bend`. The joint lies above the middle of the line, at a height given by Pythagoras:
// ends 0.6 apart with bones of 0.5 give sqrt(0.25 - 0.09) = 0.4.
glm::vec3 HumanPose::Bend(const glm::vec3& a, const glm::vec3& c, float bone, const glm::vec3& bend)
{
    const glm::vec3 ac = c - a;
    const float d = glm::length(ac);
    const glm::vec3 mid = (a + c) * 0.5f;
    // With both ends in one place the line has no direction, so the joint goes one bone along
    // `bend`, which must not be zero here.
    if (d < 1e-4f) return a + glm::normalize(bend) * bone;
    // If the ends are further apart than two bones the root would be negative; the floor of 0 puts
    // the joint on the straight line.
    const float out = std::sqrt(std::max(bone * bone - d * d * 0.25f, 0.0f));
    const glm::vec3 axis = ac / d;
    // Just the part of `bend` across the limb counts. If none is left, the limb stays straight and
    // the middle is returned.
    glm::vec3 side = bend - axis * glm::dot(bend, axis);
    if (glm::length(side) < 1e-4f) return mid;
    return mid + glm::normalize(side) * out;
}

// Registers the shape in both lists: _parts for posing, _shapes for opacity and sight tests. The
// returned index is the part's LookPart value as long as Build keeps the order.
size_t HumanLook::Add(engine::GameObject* parent, const char* name, const engine::Color& color, float thickness, bool sphere)
{
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    _shapes.push_back(LookShape(object, sphere ? StadiumArt::UnitSphere() : StadiumArt::UnitCapsule(), color));
    _parts.push_back({&object->GetTransform(), thickness});
    return _parts.size() - 1;
}


void HumanLook::Build(engine::GameObject* parent, const HumanKit& kit)
{
    _parts.clear();
    _shapes.clear();
    engine::GameObject* body = engine::GameObject::Create("Body", parent);
    // A glove colour with zero alpha means bare hands. Gloves also bring long sleeves and bigger
    // hands below.
    const engine::Color hands = kit.gloves.a > 0.0f ? kit.gloves : kit.skin;
    Add(body, "Head", kit.skin, 0.23f, true);
    Add(body, "Hair", kit.hair, 0.21f, true);
    Add(body, "Neck", kit.skin, 0.11f);
    Add(body, "UpperArmL", kit.shirt, 0.12f);
    Add(body, "UpperArmR", kit.shirt, 0.12f);
    Add(body, "ForearmL", kit.gloves.a > 0.0f ? kit.shirt : kit.skin, 0.1f);
    Add(body, "ForearmR", kit.gloves.a > 0.0f ? kit.shirt : kit.skin, 0.1f);
    Add(body, "HandL", hands, kit.gloves.a > 0.0f ? 0.15f : 0.1f, true);
    Add(body, "HandR", hands, kit.gloves.a > 0.0f ? 0.15f : 0.1f, true);
    Add(body, "ThighL", kit.skin, 0.17f);
    Add(body, "ThighR", kit.skin, 0.17f);
    Add(body, "ShinL", kit.socks, 0.13f);
    Add(body, "ShinR", kit.socks, 0.13f);
    Add(body, "BootL", engine::Color{0.08f, 0.08f, 0.1f, 1.0f}, 0.11f);
    Add(body, "BootR", engine::Color{0.08f, 0.08f, 0.1f, 1.0f}, 0.11f);
    Add(body, "Shorts", kit.shorts, 0.3f);
    // The parts that take the shirt's colour. The forearms join them with gloves, matching the
    // colours chosen above, so that SetShirtColor leaves bare skin alone.
    _sleeves = {_parts[UPPER_ARM_L].transform->GetGameObject().GetComponent<engine::MeshRenderer>(),
                _parts[UPPER_ARM_R].transform->GetGameObject().GetComponent<engine::MeshRenderer>()};
    if (kit.gloves.a > 0.0f)
        for (size_t i : {size_t(FOREARM_L), size_t(FOREARM_R)})
            _sleeves.push_back(_parts[i].transform->GetGameObject().GetComponent<engine::MeshRenderer>());

    engine::GameObject* torso = engine::GameObject::Create("Torso", body);
    _torso = &torso->GetTransform();
    engine::GameObject* shirt = engine::GameObject::Create("Shirt", torso);
    // The scale sits on this child and not on the torso, so the flags beside it are not stretched
    // with the shirt.
    shirt->GetTransform().SetLocalScale({LOOK_TORSO_WIDTH, 0.58f, LOOK_TORSO_DEPTH});
    _shirt = LookShape(shirt, StadiumArt::UnitBox(), kit.shirt);
    _shapes.push_back(_shirt);

    _backFlag = engine::GameObject::Create("BackFlag", torso);
    // The extra 0.006 holds the flag clear of the shirt's surface, where the two would otherwise
    // flicker through each other.
    _backFlag->GetTransform().SetLocalPosition({0.0f, 0.06f, -LOOK_TORSO_DEPTH * 0.5f - 0.006f});
    _backFlag->GetTransform().SetLocalScale({0.3f, 0.2f, 1.0f});
    _shapes.push_back(LookShape(_backFlag, StadiumArt::UnitQuad(), engine::Color::White()));
    _frontFlag = engine::GameObject::Create("FrontFlag", torso);
    _frontFlag->GetTransform().SetLocalPosition({0.09f, 0.14f, LOOK_TORSO_DEPTH * 0.5f + 0.006f});
    // Half a turn about the upright axis, so this flag faces the opposite way to the one on the
    // back.
    _frontFlag->GetTransform().SetLocalRotation(glm::angleAxis(glm::pi<float>(), kLookUp));
    _frontFlag->GetTransform().SetLocalScale({0.11f, 0.075f, 1.0f});
    _shapes.push_back(LookShape(_frontFlag, StadiumArt::UnitQuad(), engine::Color::White()));
    // Both flags stay hidden until SetFlag supplies a texture.
    _backFlag->SetActive(false);
    _frontFlag->SetActive(false);
}

void HumanLook::SetShirtColor(const engine::Color& color)
{
    if (_shirt) _shirt->GetMaterial().color = color;
    for (engine::MeshRenderer* sleeve : _sleeves)
        if (sleeve) sleeve->GetMaterial().color = color;
}

void HumanLook::SetFlag(const std::shared_ptr<const engine::Texture>& flag, bool onBack, bool onChest)
{
    for (auto [object, shown] : {std::pair{_backFlag, onBack}, std::pair{_frontFlag, onChest}}) {
        if (!object) continue;
        // A null flag hides the object even when it was asked for, so no blank white quad appears.
        object->SetActive(shown && flag);
        if (auto* r = object->GetComponent<engine::MeshRenderer>()) r->GetMaterial().texture = flag;
    }
}

void HumanLook::SetOpacity(float opacity)
{
    _opacity = std::clamp(opacity, 0.0f, 1.0f);
    for (engine::MeshRenderer* shape : _shapes)
        shape->opacity = _opacity;
}

// Tells whether the segment from `from` to `to` meets the box of a visible shape. Boxes are a
// little larger than round parts, so a line passing close to a capsule's edge can count as
// blocked.
bool HumanLook::Blocks(const glm::vec3& from, const glm::vec3& to) const
{
    for (const engine::MeshRenderer* shape : _shapes) {
        const engine::GameObject& object = *shape->GetGameObject();
        const auto* filter = object.GetComponent<engine::MeshFilter>();
        // Skips hidden shapes, such as a flag that is switched off.
        if (!object.IsActiveInHierarchy() || !filter || !filter->mesh) continue;
        // The segment in the shape's own space against its mesh's box (slabs).
        const glm::mat4 toLocal = glm::inverse(object.GetTransform().LocalToWorldMatrix());
        const glm::vec3 a(toLocal * glm::vec4(from, 1.0f));
        const glm::vec3 d = glm::vec3(toLocal * glm::vec4(to, 1.0f)) - a;
        const glm::vec3 lo = filter->mesh->BoundsMin(), hi = filter->mesh->BoundsMax();
        // The share of the segment inside the box, as fractions of its length; starting at 0 to 1
        // rules out hits before `from` or beyond `to`.
        float enter = 0.0f, leave = 1.0f;
        for (int i = 0; i < 3 && enter <= leave; ++i) {
            // The segment runs parallel to these two faces, so dividing is no use: it either lies
            // between them and this axis sets no limit, or it misses, and -1 ends the loop.
            if (std::abs(d[i]) < 1e-7f) {
                if (a[i] < lo[i] || a[i] > hi[i]) leave = -1.0f;
                continue;
            }
            // For a box from -0.5 to 0.5, a start at -2 and a length of 4 along the axis, the
            // segment is inside from 0.375 to 0.625.
            float t0 = (lo[i] - a[i]) / d[i], t1 = (hi[i] - a[i]) / d[i];
            if (t0 > t1) std::swap(t0, t1);
            enter = std::max(enter, t0);
            leave = std::min(leave, t1);
        }
        if (enter <= leave) return true;
    }
    return false;
}

void HumanLook::Limb(size_t part, const glm::vec3& a, const glm::vec3& b)
{
    if (part >= _parts.size()) return;
    engine::Transform& t = *_parts[part].transform;
    const glm::vec3 d = b - a;
    const float length = std::max(glm::length(d), 1e-3f);
    t.SetPosition((a + b) * 0.5f);
    t.SetRotation(LookRotationFromUp(d / length));
    const float thick = _parts[part].thickness;
    // The thickness is added to the length so that the round ends overlap at the joints, and
    // halving suits a capsule mesh two units tall. A limb of 0.3 with thickness 0.1 gets a y scale
    // of 0.2.
    t.SetLocalScale({thick, std::max(length + thick, thick) * 0.5f, thick});
}

void HumanLook::Apply(const HumanPose& p)
{
    // Does nothing before Build has made the parts. The pose is compared with the last one byte by
    // byte below, so HumanPose has to stay plain data.
    if (_parts.size() < PART_COUNT || !_torso) return;
    // A figure standing still costs nothing.
    if (_hasApplied && std::memcmp(&_applied, &p, sizeof(HumanPose)) == 0) return;
    _applied = p;
    _hasApplied = true;
    glm::vec3 up = p.neck - p.pelvis;
    up = glm::length(up) > 1e-4f ? glm::normalize(up) : kLookUp;
    // The part of `forward` along the spine is removed, so that right, up and forward stand at
    // right angles and form a pure rotation, as the quaternion conversion needs.
    glm::vec3 forward = p.forward - up * glm::dot(p.forward, up);
    forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : glm::vec3(0, 0, 1);
    const glm::vec3 right = glm::cross(up, forward);
    const glm::quat turn = glm::quat_cast(glm::mat3(right, up, forward));
    // Just over halfway up the spine: at 1.2525 for a standing figure with its pelvis at 0.95 and
    // neck at 1.5.
    _torso->SetPosition(p.pelvis + (p.neck - p.pelvis) * 0.55f);
    _torso->SetRotation(turn);

    // Head, hair and hands turn with the torso and are a tenth taller than wide.
    auto ball = [&](size_t part, const glm::vec3& at) {
        engine::Transform& t = *_parts[part].transform;
        t.SetPosition(at);
        t.SetRotation(turn);
        const float s = _parts[part].thickness;
        t.SetLocalScale({s, s * 1.1f, s});
    };
    ball(HEAD, p.head);
    // The hair is smaller than the head and shifted up and back, so it shows at the crown and
    // behind while the face stays free.
    ball(HAIR, p.head + up * 0.035f - forward * 0.025f);
    Limb(NECK, p.neck - up * 0.05f, p.head - up * 0.05f);
    Limb(UPPER_ARM_L, p.shoulderL, p.elbowL);
    Limb(UPPER_ARM_R, p.shoulderR, p.elbowR);
    Limb(FOREARM_L, p.elbowL, p.handL);
    Limb(FOREARM_R, p.elbowR, p.handR);
    ball(HAND_L, p.handL);
    ball(HAND_R, p.handR);
    Limb(THIGH_L, p.hipL, p.kneeL);
    Limb(THIGH_R, p.hipR, p.kneeR);
    // The shin stops a little above the foot joint to leave room for the boot.
    Limb(SHIN_L, p.kneeL, p.footL + up * 0.04f);
    Limb(SHIN_R, p.kneeR, p.footR + up * 0.04f);
    // The boot reaches further ahead of the joint than behind it, 0.12 against 0.04, which makes
    // the toes.
    Limb(BOOT_L, p.footL - forward * 0.04f, p.footL + forward * 0.12f);
    Limb(BOOT_R, p.footR - forward * 0.04f, p.footR + forward * 0.12f);
    // Shorts: a wide short capsule across the hips.
    engine::Transform& shorts = *_parts[SHORTS].transform;
    shorts.SetPosition(p.pelvis - up * 0.06f);
    // The quarter turn lays the capsule's long axis across the hips.
    shorts.SetRotation(turn * glm::angleAxis(glm::half_pi<float>(), glm::vec3(0, 0, 1)));
    // Fixed sizes replace the thickness given in Build; after the turn, y is the width from hip to
    // hip.
    shorts.SetLocalScale({0.24f, 0.19f, 0.26f});
}

} // namespace App::Stadium
