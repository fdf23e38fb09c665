// Shared by the fuzz targets of backend answers: one headless engine with a
// CommManager for the whole run, an HTTP transport that answers every
// request with the input under test, and a fresh in-memory store per input
// so one input's settings never steer the next.
#pragma once

#include "engine/app/Engine.h"
#include "engine/net/Http.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/Task.h"
#include "engine/time/Clock.h"
#include "online/CommManager.h"
#include "FuzzQuiet.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace fuzz_support {

class AnswerEverything final : public engine::HttpTransport {
public:
    engine::HttpResponse answer;

    void Send(engine::HttpRequest, engine::HttpCallback done) override { _pending.push_back(std::move(done)); }
    void Poll() override
    {
        auto pending = std::move(_pending);
        _pending.clear();
        for (auto& done : pending) {
            engine::HttpResult result;
            result.response = answer;
            done(result);
        }
    }
    [[nodiscard]] std::size_t InFlight() const override { return _pending.size(); }

private:
    std::vector<engine::HttpCallback> _pending;
};

class FuzzBackend {
public:
    static FuzzBackend& Get()
    {
        static FuzzBackend* backend = new FuzzBackend(); // lives to the end of the process
        return *backend;
    }

    // A fresh store, then `task` run on the CommManager with every request
    // answered by `status` and `body`, for at most a few hundred frames.
    template <class MakeTask>
    void Run(long status, std::string body, MakeTask&& makeTask)
    {
        QuietRun();
        engine::PlayerPrefs::UseInMemory();
        _http->answer.status = status;
        _http->answer.body = std::move(body);
        auto done = std::make_shared<bool>(false);
        _comm->StartCoroutine(Flag(makeTask(*_comm), done));
        for (int frame = 0; frame < 300 && !*done; ++frame)
            _engine->Tick();
        _engine->Tick(); // tasks the answer started
    }

private:
    FuzzBackend()
    {
        _http = std::make_shared<AnswerEverything>();
        (void)engine::Http::SetTransport(_http);
        _engine = std::make_unique<engine::Engine>(std::make_unique<engine::VirtualClock>(1.0 / 60.0));
        _engine->AddHook(engine::FramePhase::Input, [] { engine::Http::Poll(); });
        _comm = engine::GameObject::Create("CommManager")->AddComponent<App::CommManager>();
    }

    static engine::Task Flag(engine::Task task, std::shared_ptr<bool> done)
    {
        co_await std::move(task);
        *done = true;
    }

    std::shared_ptr<AnswerEverything> _http;
    std::unique_ptr<engine::Engine> _engine;
    App::CommManager* _comm = nullptr;
};

} // namespace fuzz_support
