/*
 * Stores one recipe per label object in a component, so a language change can rerun it on the text
 * beside it.
 */
#include "common/LocalText.h"

#include "common/CurrentTexts.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace App {

void LocalText::Bind(engine::Text* text, Compose compose)
{
    if (!text || !compose)
        return;
    engine::GameObject* object = text->GetGameObject();
    LocalText* local = object->GetComponent<LocalText>();
    if (!local) {
        local = object->AddComponent<LocalText>();
        // Connected only when the component is created, so binding the label again cannot make one
        // switch run Refresh twice.
        local->_changed = LanguageManager::Changed().Connect(local, &LocalText::Refresh);
    }
    local->_compose = std::move(compose);
    local->Refresh();
}

void LocalText::Refresh()
{
    if (!_compose)
        return;
    if (engine::Text* text = GetGameObject()->GetComponent<engine::Text>())
        text->SetText(_compose(CurrentTexts()));
}

} // namespace App
