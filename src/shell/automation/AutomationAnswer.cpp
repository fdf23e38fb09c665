// Building and writing automation answers.
#include "shell/automation/AutomationAnswer.h"

namespace App {

AutomationJson AutomationAnswer::Ok(const AutomationJson& fields)
{
    AutomationJson out = AutomationJson::object();
    out["ok"] = true;
    if (fields.is_object())
        for (auto it = fields.begin(); it != fields.end(); ++it)
            out[it.key()] = it.value();
    return out;
}

AutomationJson AutomationAnswer::Fail(std::string_view error, const AutomationJson& fields)
{
    AutomationJson out = AutomationJson::object();
    out["ok"] = false;
    out["error"] = std::string(error);
    if (fields.is_object())
        for (auto it = fields.begin(); it != fields.end(); ++it)
            if (it.key() != "ok" && it.key() != "error")
                out[it.key()] = it.value();
    return out;
}

std::string AutomationAnswer::ToLine(const AutomationJson& answer)
{
    // Texts come from the game and user data; a stray byte must not end the run.
    return answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace App
