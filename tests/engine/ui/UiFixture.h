// A headless engine with the UI module and one full-screen canvas at the
// reference size, for the toolkit's tests.
#pragma once

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "support/HeadlessGame.h"

#include <gtest/gtest.h>

namespace ui_test {

class UiFixture : public ::testing::Test {
protected:
    UiFixture()
    {
        engine::Canvas::SetSize(engine::Canvas::REFERENCE_RESOLUTION);
        root = engine::GameObject::CreateUI("Canvas");
        canvas = root->AddComponent<engine::Canvas>();
    }
    ~UiFixture() override { engine::Canvas::SetSize(engine::Canvas::REFERENCE_RESOLUTION); }

    engine::EventSystem& Events() { return ui.Events(); }

    testing_support::HeadlessGame game;
    engine::UiSystem ui{game.GetEngine()};
    engine::GameObject* root = nullptr;
    engine::Canvas* canvas = nullptr;
};

} // namespace ui_test
