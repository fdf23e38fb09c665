// Shared set-up of the online tests: a headless game whose frame loop polls
// the HTTP client, a CommManager on a persistent object, the backend settings
// pointed where the test wants, and helpers that run frame tasks to their end
// in real time (network answers take real milliseconds).
#pragma once

#include "engine/net/Http.h"
#include "engine/tasks/Task.h"
#include "online/CommManager.h"
#include "support/HeadlessGame.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace online_test {

class OnlineFixture : public ::testing::Test {
protected:
    void TearDown() override;

    // A fresh game on `dataDir` (or a new temp folder); the old one, if any,
    // is shut down first, as a restart of the app would.
    void StartGame(const std::filesystem::path& dataDir = {});
    void StopGame();
    [[nodiscard]] App::CommManager& Comm() { return *_comm; }
    [[nodiscard]] testing_support::HeadlessGame& Game() { return *_game; }

    // The built-in backend of this run.
    static void UseBackend(const std::string& url, const std::string& appId, const std::string& restKey);

    // Frames (with a 1 ms real pause each) until `done` or the real-time limit.
    bool RunUntilReal(const std::function<bool()>& done, double realSeconds = 15.0);
    // Starts `task` on the CommManager and runs frames until it ended.
    bool Run(engine::Task task, double realSeconds = 15.0);

    std::unique_ptr<testing_support::HeadlessGame> _game;
    std::filesystem::path _dataDir;
    std::vector<std::filesystem::path> _madeDirs;
    std::string _checkingNetUrl; // empty: a loopback port nobody listens on
    App::CommManager* _comm = nullptr;
    int _pollHook = 0;
};

} // namespace online_test
