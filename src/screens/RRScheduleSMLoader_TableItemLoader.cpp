// A league table row and its template.
#include "screens/RRScheduleSMLoader_TableItemLoader.h"

#include "base/Debug.h"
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
#include "screens/IconArt.h"
#include "screens/UiStyle.h"
#include "tournaments/RRLeague.h"
#include "tournaments/RRManager.h"

#include <charconv>
#include <vector>

namespace App {
namespace {

// The id of the running league's team of that name; empty when none is.
std::string TeamIdByName(const std::string& name)
{
    const auto* rr = Single::RRManager::Ins();
    if (!rr || !rr->CurLeague())
        return {};
    // Names are compared exactly and the first match wins.
    for (const TeamPtr& team : rr->CurLeague()->Teams)
        if (team && team->Name == name)
            return team->Id;
    return {};
}

// Keeps empty parts, so positions stay fixed: "3++x" gives "3", "" and "x". An empty text gives
// one empty part.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t at = text.find(separator, start);
        out.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos)
            return out;
        start = at + 1;
    }
}

// Text that does not start with a number, or a number too large for an int, leaves the 0 in place;
// "12x" gives 12.
int ToInt(const std::string& text)
{
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// A movement arrow left of the position; a plain square where no picture can be drawn.
engine::UiNode RankArrow(const char* name, const char* icon, engine::Color fallback)
{
    engine::UiNode node(name);
    // Both arrows take the same spot, which works because Init shows at most one of them.
    node.Anchors({0.f, 0.5f}, {0.f, 0.5f}).Pos(26, 0).Size(34, 34).Image(fallback, 4, false)
        .Then([icon](engine::GameObject& go) { UiStyle::ShowIcon(*go.GetComponent<engine::Image>(), icon); });
    return node;
}

} // namespace

void RRScheduleSMLoader_TableItemLoader::Awake()
{
    // If Init came first, it has already set the arrows, and hiding them here would lose its
    // result.
    if (_isInitialised)
        return;
    if (_refs.upRankObj)
        _refs.upRankObj->SetActive(false);
    if (_refs.downRankObj)
        _refs.downRankObj->SetActive(false);
}

// Fills the row as a heading when there is no snapshot, otherwise from a team record. `index` only
// picks the stripe colour; the position shown comes from the record.
void RRScheduleSMLoader_TableItemLoader::Init(const std::optional<std::string>& snapshot, RRScheduleSMLoader*, int index)
{
    _isInitialised = true;
    const ColorPool& colors = ColorPool::Ins();
    // This order is shared by the headings, the values and the loop that writes them; a column
    // moved here must move in all of them.
    engine::Ref<engine::Text>* columns[] = {&_refs.posText, &_refs.nameText, &_refs.winText, &_refs.drawText, &_refs.loseText,
                                            &_refs.fText,   &_refs.aText,    &_refs.gText,   &_refs.pText};
    std::vector<std::string> values;
    if (!snapshot) {
        // Pointers to the language's fields rather than texts, so that the binding itself reads
        // the heading from a language.
        std::string Language::*const heads[] = {&Language::Table_PosText,      &Language::Table_TeamText,  &Language::Table_WonText,
                                                &Language::Table_DrawnText,    &Language::Table_LostText,  &Language::Table_ForText,
                                                &Language::Table_AgainstText,  &Language::Table_GoalDiffText, &Language::Table_PointsText};
        for (size_t i = 0; i < std::size(columns); ++i)
            LocalText::Bind(*columns[i], heads[i]);
        for (auto* arrow : {&_refs.upRankObj, &_refs.downRankObj})
            if (*arrow)
                (*arrow)->SetActive(false);
        if (_refs.bgImg)
            _refs.bgImg->color = ToUiColor(colors.Blue_Dark);
    } else {
        // Fields: 0 is the previous position, 1 the current one, 2 the name, 3 to 9 the remaining
        // columns, 10 the mark of the user's team. "5+3+Reds+10+4+2+30+15+15+34+True" is a team
        // that rose from 5 to 3. A '+' within a name would shift all that follows.
        std::vector<std::string> fields = Split(*snapshot, '+');
        if (fields.size() < 11) {
            // A damaged snapshot shows what it has rather than nothing.
            Debug::LogWarning("[Init] Short team record: " + *snapshot, this);
            // Padding with empty texts keeps the fixed indexes up to 10 below within bounds.
            fields.resize(11);
        }
        // Rows alternate by index; the places picked out below then replace the stripe.
        if (_refs.bgImg)
            _refs.bgImg->color = ToUiColor(index % 2 == 1 ? colors.Blue_Lighter : colors.Blue_Light);
        const std::string& pos = fields[1];
        // Position "0" is shown as blank.
        values = {pos == "0" ? "" : pos, fields[2], fields[3], fields[4], fields[5], fields[6], fields[7], fields[8], fields[9]};
        if (_refs.bgImg) {
            // The places are fixed and compared as text: 3 turns green, 18 turns red, and 4 to 17
            // keep their stripe whatever the size of the table.
            if (pos == "1" || pos == "2" || pos == "3")
                _refs.bgImg->color = ToUiColor(colors.Green_Light);
            else if (pos == "18" || pos == "19" || pos == "20")
                _refs.bgImg->color = ToUiColor(colors.Red);
        }
        // A missing or unreadable previous position becomes 0, which shows no arrow. From 5 to 3
        // the up arrow appears, from 3 to 5 the down arrow, and an unchanged place shows neither.
        const int prePos = ToInt(fields[0]);
        const int curPos = ToInt(pos);
        // Both arrows set either way: a row may be filled again.
        if (_refs.downRankObj)
            _refs.downRankObj->SetActive(prePos != 0 && prePos < curPos);
        if (_refs.upRankObj)
            _refs.upRankObj->SetActive(prePos != 0 && curPos < prePos);
        // The match is exact, capital letter included. The schedule reads IsMine afterwards to
        // scroll to this row.
        if (fields[10] == "True") {
            IsMine = true;
            if (_refs.nameText)
                _refs.nameText->color = ToUiColor(colors.Orange_Light);
        }
    }
    // A heading row has no values, so the loop leaves its bound headings alone.
    for (size_t i = 0; i < std::size(columns) && i < values.size(); ++i)
        if (*columns[i])
            (*columns[i])->SetText(values[i]);
    // The record keeps the team's name as the data has it; it is shown as the language calls it.
    if (snapshot && values.size() > 1) {
        const std::string name = values[1];
        // The function outlives this call, so it carries its own copy of the name and the id
        // looked up now. The name goes along because the id can be empty.
        LocalText::Bind(_refs.nameText, [name, id = TeamIdByName(name)](const Language& l) { return l.TeamName(id, name); });
    }
    // Only these five columns depend on the flag; position, name and the last two stay as they
    // are.
    for (auto* text : {&_refs.winText, &_refs.drawText, &_refs.loseText, &_refs.fText, &_refs.aText})
        if (*text)
            (*text)->GetGameObject()->SetActive(_isShowingFull);
}

// Builds headings and team rows alike, so that both share one set of column positions.
engine::GameObject* RRScheduleSMLoader_TableItemLoader::CreateTemplate(engine::GameObject* parent)
{
    Refs r;
    engine::Text* t[9] = {};
    struct Column {
        const char* name;
        float x, w;
        engine::TextAlign align;
    };
    // x is the left edge, and from the name on each column starts where the last one ends: 130 +
    // 360 = 490, then 490 + 70 = 560. The last ends at 1000, within the schedule's column of 1020.
    const Column columns[9] = {{"Pos", 50, 70, engine::TextAlign::MiddleCenter},  {"Name", 130, 360, engine::TextAlign::MiddleLeft},
                               {"W", 490, 70, engine::TextAlign::MiddleCenter},    {"D", 560, 70, engine::TextAlign::MiddleCenter},
                               {"L", 630, 70, engine::TextAlign::MiddleCenter},    {"F", 700, 70, engine::TextAlign::MiddleCenter},
                               {"A", 770, 70, engine::TextAlign::MiddleCenter},    {"GD", 840, 80, engine::TextAlign::MiddleCenter},
                               {"Pts", 920, 80, engine::TextAlign::MiddleCenter}};
    engine::UiNode node("SRRTableItem");
    node.Active(false).Anchors({0.f, 1.f}, {1.f, 1.f}).Pivot({0.5f, 1.f}).Size(0, 80).Image(engine::Color::White(), 6).Out(r.bgImg)
        .With<engine::LayoutElement>([](engine::LayoutElement& le) { le.preferredHeight = 80.f; })
        .Child(RankArrow("Up", IconArt::RANK_UP, {0.2f, 0.8f, 0.3f, 1.f}).Out(r.upRankObj))
        .Child(RankArrow("Down", IconArt::RANK_DOWN, {0.9f, 0.2f, 0.2f, 1.f}).Out(r.downRankObj));
    for (int i = 0; i < 9; ++i)
        node.Child(engine::UiNode(columns[i].name).Anchors({0.f, 0.5f}, {0.f, 0.5f}).Pivot({0.f, 0.5f}).Pos(columns[i].x, 0)
                       .Size(columns[i].w, 70).Label("", 38, engine::Color::White(), columns[i].align).Out(t[i]));
    engine::GameObject* root = node.Build(parent);
    for (engine::Text* text : t)
        CastLabelShadow(*text);
    auto* row = root->AddComponent<RRScheduleSMLoader_TableItemLoader>();
    // The indexes follow the order of `columns` above.
    r.posText = t[0];
    r.nameText = t[1];
    // Long names ("Bosnia and Herzegovina") and heads ("Pkt.") stay on one line, smaller.
    for (engine::Text* text : t)
        KeepOnOneLine(*text);
    r.winText = t[2];
    r.drawText = t[3];
    r.loseText = t[4];
    r.fText = t[5];
    r.aText = t[6];
    r.gText = t[7];
    r.pText = t[8];
    row->SetRefs(std::move(r));
    // Activated only once the references are in place, because Awake uses them to hide the arrows.
    root->SetActive(true);
    return root;
}

} // namespace App
