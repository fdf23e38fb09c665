#include "screens/EndmatchDialogLoader.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tournaments/ModeManager.h"

#include <string>

namespace App {
namespace {
void SetNumber(const engine::Ref<engine::Text>& text, int32_t value)
{
    if (engine::Text* t = text.Get())
        t->SetText(std::to_string(value));
}
} // namespace

void EndmatchDialogLoader::Init()
{
    if (const Single::ModeManager* modes = Single::ModeManager::Ins()) {
        SetNumber(_coinText, modes->LastCoin());
        SetNumber(_goalText, modes->LastGoalCount());
        SetNumber(_savedText, modes->LastSaveCount());
        SetNumber(_missedText, modes->LastMissCount());
    }
    if (engine::Image* coin = _coinImg.Get())
        coin->GetGameObject()->SetActive(false);
    if (engine::Text* coin = _coinText.Get())
        coin->GetGameObject()->SetActive(false);
    StartCoroutine(IEShow(true));
}

} // namespace App
