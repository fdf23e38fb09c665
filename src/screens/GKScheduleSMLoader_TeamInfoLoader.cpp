// A group table row and its template.
#include "screens/GKScheduleSMLoader_TeamInfoLoader.h"

#include "base/AppConstants.h"
#include "common/ColorPool.h"
#include "common/LabelFit.h"
#include "common/LabelShadow.h"
#include "common/LocalText.h"
#include "common/UiColor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNode.h"

namespace App {

// Makes one row of the group table and fills it from a team. CreateTemplate builds the row
// inactive, gives the component its images and texts and activates it, and Awake sets a first
// background. The caller then passes the team to Init and may follow with Highlight for the green
// background. The team is kept in TheirTeam, which ColourName reads to choose the colour of the
// name.
void GKScheduleSMLoader_TeamInfoLoader::Awake()
{
    if (_refs.img)
        _refs.img->color = ToUiColor(ColorPool::Ins().Blue_Light);
}

// The index only decides the stripe. A null team is stored too, but then the call ends and the row
// keeps the texts and colours it had.
void GKScheduleSMLoader_TeamInfoLoader::Init(int index, TeamPtr team)
{
    TheirTeam = std::move(team);
    if (!TheirTeam)
        return;
    // The folder and the team's Id are joined as they are, with no separator or extension added
    // here.
    if (_refs.flagImg)
        _refs.flagImg->SetSprite(std::string(AppConstants::FLAGS_PATH) + TheirTeam->Id);
    LocalText::BindTeamName(_refs.nameText, TheirTeam->Id, TheirTeam->Name);
    // Holds pointers to the references, so that one loop can test and fill all five number
    // columns.
    const std::pair<engine::Ref<engine::Text>*, int> numbers[] = {
        {&_refs.winText, TheirTeam->WinCount},     {&_refs.drawText, TheirTeam->DrawCount},
        {&_refs.loseText, TheirTeam->LoseCount},   {&_refs.pointText, TheirTeam->PointCount()},
        {&_refs.goalDifferenceText, TheirTeam->GDCount()},
    };
    for (const auto& [text, value] : numbers) {
        if (*text) {
            (*text)->SetText(std::to_string(value));
            (*text)->color = engine::Color::White();
        }
    }
    // Index 0 gets Blue_Light, 1 Blue_Lighter, 2 Blue_Light again. This also replaces a green left
    // by an earlier Highlight.
    if (_refs.img)
        _refs.img->color = ToUiColor(index % 2 == 1 ? ColorPool::Ins().Blue_Lighter : ColorPool::Ins().Blue_Light);
    ColourName();
}

void GKScheduleSMLoader_TeamInfoLoader::Highlight()
{
    if (_refs.img)
        _refs.img->color = ToUiColor(ColorPool::Ins().Green_Light);
    ColourName();
}

// The user's own team stands out in orange on any background; without a team the colour is left
// alone.
void GKScheduleSMLoader_TeamInfoLoader::ColourName()
{
    if (_refs.nameText && TheirTeam)
        _refs.nameText->color = TheirTeam->IsUser ? ToUiColor(ColorPool::Ins().Orange_Light) : engine::Color::White();
}

engine::GameObject* GKScheduleSMLoader_TeamInfoLoader::CreateTemplate(engine::GameObject* parent)
{
    Refs r;
    engine::Image* img = nullptr;
    // The order is name, won, drawn, lost, points, goal difference, and the assignments to r below
    // rely on it.
    engine::Text* texts[6] = {};
    // x is the column's left edge, measured from the left of the row: the name runs from 140 to
    // 520, which leaves 10 before the wins at 530.
    auto column = [](const char* name, float x, float w, engine::Text*& out, engine::TextAlign align) {
        return engine::UiNode(name).Anchors({0.f, 0.5f}, {0.f, 0.5f}).Pivot({0.f, 0.5f}).Pos(x, 0).Size(w, 90)
            .Label("", 44, engine::Color::White(), align).Out(out);
    };
    // The preferred height of 100 is what the row asks of the layout group it is put under. The
    // flag sits 3 inside its 96 by 66 frame on every side, so 90 by 60 is left for the picture.
    engine::GameObject* root =
        engine::UiNode("TeamInfo").Active(false).Anchors({0.f, 1.f}, {1.f, 1.f}).Pivot({0.5f, 1.f}).Size(0, 100)
            .Image(engine::Color::White(), 8).Out(img)
            .With<engine::LayoutElement>([](engine::LayoutElement& le) { le.preferredHeight = 100.f; })
            .Child(engine::UiNode("FlagFrame").Anchors({0.f, 0.5f}, {0.f, 0.5f}).Pivot({0.f, 0.5f}).Pos(20, 0).Size(96, 66)
                       .Image(LABEL_SHADOW, 4, false)
                       .Child(engine::UiNode("Flag").Stretch(3, 3, 3, 3).Image(engine::Color::White(), 0, false).Out(r.flagImg)))
            .Child(column("Name", 140, 380, texts[0], engine::TextAlign::MiddleLeft))
            .Child(column("W", 530, 90, texts[1], engine::TextAlign::MiddleCenter))
            .Child(column("D", 620, 90, texts[2], engine::TextAlign::MiddleCenter))
            .Child(column("L", 710, 90, texts[3], engine::TextAlign::MiddleCenter))
            .Child(column("Pts", 800, 100, texts[4], engine::TextAlign::MiddleCenter))
            .Child(column("GD", 900, 100, texts[5], engine::TextAlign::MiddleCenter))
            .Build(parent);
    for (engine::Text* text : texts)
        CastLabelShadow(*text);
    // Long names stay on one line beside the numbers, smaller.
    KeepOnOneLine(*texts[0]);
    auto* row = root->AddComponent<GKScheduleSMLoader_TeamInfoLoader>();
    r.img = img;
    r.nameText = texts[0];
    r.winText = texts[1];
    r.drawText = texts[2];
    r.loseText = texts[3];
    r.pointText = texts[4];
    r.goalDifferenceText = texts[5];
    row->SetRefs(std::move(r));
    // Awake runs from here on, so the references have to be in place by now.
    root->SetActive(true);
    return root;
}

} // namespace App
