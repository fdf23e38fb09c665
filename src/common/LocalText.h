// A label whose words come from the current language: Bind puts them up now
// and again whenever the player switches language, so an open screen follows
// the switch without being built again. The recipe may format, or look up a
// team's name in that language.
#pragma once

#include "common/Language.h"
#include "engine/core/Connection.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <functional>
#include <string>

namespace engine {
class Text;
}

namespace App {

class LocalText : public engine::Component {
public:
    using Compose = std::function<std::string(const Language&)>;

    // Sets `text` from the current language, now and after every switch;
    // binding a label again replaces its recipe. A null label is ignored.
    static void Bind(engine::Text* text, Compose compose);
    static void Bind(const engine::Ref<engine::Text>& text, Compose compose) { Bind(text.Get(), std::move(compose)); }
    // One text of the language as it stands.
    static void Bind(engine::Text* text, std::string Language::*member)
    {
        Bind(text, [member](const Language& l) { return l.*member; });
    }
    static void Bind(const engine::Ref<engine::Text>& text, std::string Language::*member) { Bind(text.Get(), member); }
    // A team's or a tournament's name in the language, by its data id.
    static void BindTeamName(const engine::Ref<engine::Text>& text, std::string id, std::string dataName)
    {
        Bind(text, [id = std::move(id), name = std::move(dataName)](const Language& l) { return l.TeamName(id, name); });
    }
    static void BindLeagueName(const engine::Ref<engine::Text>& text, std::string id, std::string dataName)
    {
        Bind(text, [id = std::move(id), name = std::move(dataName)](const Language& l) { return l.LeagueName(id, name); });
    }

    // Puts the label's text up again from the current language.
    void Refresh();

protected:
    void OnDestroy() override { _changed.Disconnect(); }

private:
    Compose _compose;
    engine::Connection _changed;
};

} // namespace App
