// A headless game with the UI module, the overlay (GUIManager from its
// template) and the managers the dialogs talk to, for the screens' tests.
// Taps go through the event system at the centre of an object's rectangle,
// as a finger would.
#pragma once

#include "common/LanguageManager.h"
#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "screens/DialogLoader.h"
#include "screens/GUIManager.h"
#include "screens/GUIManagerTemplate.h"
#include "shell/AppManager.h"
#include "shell/SMManager.h"
#include "support/DialogRecorder.h"
#include "support/HeadlessGame.h"
#include "support/LogCapture.h"
#include "tournaments/ModeManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace screens_test {

class ScreensFixture : public ::testing::Test {
protected:
    ScreensFixture()
    {
        engine::Canvas::SetSize(engine::Canvas::REFERENCE_RESOLUTION);
        engine::Time::SetTimeScale(1.f);
        app = engine::GameObject::Create("AppManager")->AddComponent<App::AppManager>();
        flow = engine::GameObject::Create("SMManager")->AddComponent<App::SMManager>();
        modes = engine::GameObject::Create("ModeManager")->AddComponent<App::Single::ModeManager>();
        App::Single::ModeManager::SetCoin(0);
        engine::GameObject::Create("LanguageManager")->AddComponent<App::LanguageManager>()->ChangeLanguage(
            App::LanguageManager::LanguageType::English);
        App::GUIManagerTemplate::Create();
        gui = App::GUIManager::Ins();
        engine::Application::SetUrlOpener([this](std::string_view url) {
            openedUrls.emplace_back(url);
            return true;
        });
        game.RunFrames(1);
    }
    ~ScreensFixture() override
    {
        engine::Application::SetUrlOpener(nullptr);
        engine::Time::SetTimeScale(1.f);
    }

    engine::EventSystem& Events() { return ui.Events(); }

    // Taps the middle of `object` on the canvas.
    void Tap(const engine::GameObject* object)
    {
        ASSERT_NE(object, nullptr);
        engine::Canvas* canvas = engine::Canvas::Of(*object);
        ASSERT_NE(canvas, nullptr);
        canvas->UpdateLayout();
        const engine::UiRect r = canvas->ScreenRect(*object);
        Events().Tap({r.x + r.width / 2, r.y + r.height / 2});
    }
    template <class C>
    void Tap(const engine::Ref<C>& component)
    {
        ASSERT_TRUE(component);
        Tap(component->GetGameObject());
    }

    [[nodiscard]] std::vector<App::DialogLoader*> Dialogs() const { return gui->OpenDialogs(); }
    // Frames until the pop-in and pop-out animations are surely over.
    void Settle() { game.Advance(0.6); }

    testing_support::LogCapture log;
    testing_support::DialogRecorder recorder; // outlives the game
    testing_support::HeadlessGame game;
    engine::UiSystem ui{game.GetEngine()};
    App::AppManager* app = nullptr;
    App::SMManager* flow = nullptr;
    App::Single::ModeManager* modes = nullptr;
    App::GUIManager* gui = nullptr;
    std::vector<std::string> openedUrls;
};

} // namespace screens_test
