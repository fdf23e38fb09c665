// The game's automation interface seen from a test program: commands that
// must be answered (and accepted), and the buttons a screen dump shows. Its
// failures throw std::runtime_error, so benchmarks can use it as well as
// tests; the test Player (E2EPlayer.h) asks the same dump queries.
#pragma once

#include "e2e/GameProcess.h"

#include <chrono>
#include <stdexcept>
#include <string>

namespace e2e {

// The first interactable button whose path ends with `suffix` (and holds
// `contains`), or "".
inline std::string ButtonEndingWith(const nlohmann::json& dump, const std::string& suffix, const std::string& contains = "")
{
    for (const nlohmann::json& item : dump["items"]) {
        const std::string path = item["path"];
        if (item["type"] == "Button" && item["interactable"] == true && path.ends_with(suffix)
            && path.find(contains) != std::string::npos)
            return path;
    }
    return "";
}

// The n-th button (from 0) directly under the list whose path starts with `prefix`, or "".
inline std::string ButtonUnder(const nlohmann::json& dump, const std::string& prefix, int n = 0)
{
    for (const nlohmann::json& item : dump["items"]) {
        const std::string path = item["path"];
        if (item["type"] == "Button" && path.starts_with(prefix) && path.find('/', prefix.size()) == std::string::npos
            && n-- == 0)
            return path;
    }
    return "";
}

class Driver {
public:
    explicit Driver(GameProcess& game, std::chrono::seconds answerTime = std::chrono::seconds(60))
        : _game(game)
        , _answerTime(answerTime)
    {
    }

    nlohmann::json Do(const std::string& command)
    {
        nlohmann::json answer = _game.Send(command, _answerTime);
        if (!answer.is_object())
            throw std::runtime_error("no answer to '" + command + "'\n" + _game.Log().substr(0, 4000));
        return answer;
    }
    void Ok(const std::string& command)
    {
        const nlohmann::json answer = Do(command);
        if (answer["ok"] != true)
            throw std::runtime_error(command + ": " + answer.dump());
    }
    // Taps a button found before; `what` names it when there is none.
    void Tap(const std::string& path, const char* what)
    {
        if (path.empty())
            throw std::runtime_error(std::string("no button: ") + what);
        Ok("tap " + path);
    }
    std::string Screen() { return Do("state")["screen"]; }
    std::string Button(const std::string& suffix) { return ButtonEndingWith(Do("dump"), suffix); }
    std::string ButtonUnder(const std::string& prefix, int n = 0) { return e2e::ButtonUnder(Do("dump"), prefix, n); }

    // Answers the top-most dialog with its yes (or only) button; false when
    // there is none or it has no such button.
    bool AnswerDialog()
    {
        if (Do("state")["dialogs"].empty())
            return false;
        const std::string yes = Button("/YesBtn");
        const std::string button = yes.empty() ? Button("/CloseBtn") : yes;
        if (button.empty())
            return false;
        Ok("tap " + button);
        Ok("wait 0.8");
        return true;
    }
    // Answers the dialogs one after another (at most five).
    void AnswerDialogs()
    {
        for (int i = 0; i < 5 && AnswerDialog(); ++i) {
        }
    }

private:
    GameProcess& _game;
    std::chrono::seconds _answerTime;
};

} // namespace e2e
