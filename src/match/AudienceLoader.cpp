/*
 * Shows one row of animated supporters. Build makes the sprite object and stores plain shirt and
 * skin frames; Init must come after that, since it combines them in the team colour into the
 * frames shown, then starts two endless tasks, one for the animation and one for the camera
 * flashes.
 */
#include "match/AudienceLoader.h"

#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "match/StadiumArt.h"
#include "match/StadiumManager.h"
#include "tournaments/Match.h"
#include "tournaments/MatchSession.h"
#include "tournaments/Team.h"

namespace App::Stadium {

void AudienceLoader::Init(bool isHome, int rowIndex)
{
    _isHome = isHome;
    _rowIndex = rowIndex;
    engine::Color color = engine::Color::White();
    // Without a session, a match or a team the shirts stay white.
    if (MatchSession* app = MatchSession::Find(); app && app->CurMatch) {
        const TeamPtr& team = isHome ? app->CurMatch->TeamA : app->CurMatch->TeamB;
        if (team) color = engine::Color{team->MyColor.r, team->MyColor.g, team->MyColor.b, 1.0f};
    }
    // The team colour goes into the shirts of the frames, not onto the whole
    // sprite, so the faces keep their skin tones in a single layer.
    _teamColor = color;
    _sprites.clear();
    // A shirt frame without a skin frame at the same index is dressed with null, so a shorter skin
    // list is never read past its end.
    for (size_t f = 0; f < _shirtSprites.size(); ++f)
        _sprites.push_back(StadiumArt::DressedCrowd(_shirtSprites[f], f < _skinSprites.size() ? _skinSprites[f] : nullptr, color));
    if (engine::SpriteRenderer* sprite = _refs.spriteRenderer.Get()) {
        sprite->flipX = engine::Random::Range(0, 2) == 1;
        // Rows do not line up their people.
        const float tiles = sprite->WorldSize().x / STRIP_WIDTH;
        // The uv width is the number of picture repeats: a row 20 m wide shows 20 / 6.2, about 3.2
        // copies. Each row starts 0.37 of a picture further on, so row 2 begins at 0.74.
        sprite->uvRect = {0.37f * float(rowIndex), 0.0f, tiles > 0.0f ? tiles : 1.0f, 1.0f};
    }
    _frame = 0;
    ShowFrame(0);
    StartCoroutine(IEAnimate());
    StartCoroutine(IEFlash());
}

void AudienceLoader::ShowFrame(int frame)
{
    _frame = frame;
    if (_refs.spriteRenderer && size_t(frame) < _sprites.size()) _refs.spriteRenderer->sprite = _sprites[size_t(frame)];
}

engine::Task AudienceLoader::IEAnimate()
{
    // Read once when the task starts, which is why Init fills the sprites first.
    const int n = int(_sprites.size());
    if (n < 1) co_return;
    int i = 0;
    int step = 1;
    while (true) {
        ShowFrame(i);
        if (n > 1) {
            // Walks back and forth without repeating the end frames: four frames show as 0 1 2 3 2
            // 1 0 1.
            i += step;
            if (i <= 0) step = 1;
            else if (i >= n - 1) step = -1;
        }
        co_await engine::WaitForSeconds{FRAME_TIME};
    }
}

engine::Task AudienceLoader::IEFlash()
{
    while (true) {
        // Looked up again each round; while either is absent the flash is skipped but the task
        // keeps waiting for the next one.
        engine::Transform* row = GetTransform().Parent();
        StadiumManager* stadium = StadiumManager::Ins();
        if (row && stadium) {
            const float x = float(engine::Random::Range(-10, 10));
            const float spriteHeight = _refs.spriteRenderer ? _refs.spriteRenderer->WorldSize().y : 0.0f;
            const float y = row->LocalScale().y * spriteHeight * 0.5f;
            stadium->CreatePhoneLight(row, {x, y, 0.0f});
        }
        co_await engine::WaitForSeconds{engine::Random::Range(1.0f, 10.0f)};
    }
}

AudienceLoader* AudienceLoader::Build(engine::GameObject* parent, float width, float height)
{
    engine::GameObject* object = engine::GameObject::Create("Audience", parent);
    auto* sprite = object->AddComponent<engine::SpriteRenderer>();
    sprite->size = {width, height};
    sprite->pivot = {0.5f, 0.0f};
    auto* loader = object->AddComponent<AudienceLoader>();
    loader->SetRefs({.spriteRenderer = sprite});
    SpriteList shirts, skins;
    // Shirts and skins share the frame index, which is how Init pairs them.
    for (int f = 0; f < StadiumArt::CROWD_FRAMES; ++f) {
        shirts.push_back(StadiumArt::CrowdFrame(f, false));
        skins.push_back(StadiumArt::CrowdFrame(f, true));
    }
    loader->SetFrames(std::move(shirts), std::move(skins));
    return loader;
}

} // namespace App::Stadium
