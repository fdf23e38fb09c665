// One row of the league table, drawn from a team record of the round's
// snapshot ("+"-joined fields), or the header row. Top three green, bottom
// three red, arrows for teams that moved since the round before.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <optional>
#include <string>

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

namespace App {

class RRScheduleSMLoader;

class RRScheduleSMLoader_TableItemLoader : public engine::Component {
public:
    engine::Ref<engine::Image> _bgImg;
    engine::Ref<engine::GameObject> _upRankObj;
    engine::Ref<engine::GameObject> _downRankObj;
    engine::Ref<engine::Text> _posText;
    engine::Ref<engine::Text> _nameText;
    engine::Ref<engine::Text> _winText;
    engine::Ref<engine::Text> _drawText;
    engine::Ref<engine::Text> _loseText;
    engine::Ref<engine::Text> _fText;
    engine::Ref<engine::Text> _aText;
    engine::Ref<engine::Text> _gText;
    engine::Ref<engine::Text> _pText;
    bool _isShowingFull = true;

    bool IsMine = false;

    // No snapshot: the header row.
    void Init(const std::optional<std::string>& snapshot, RRScheduleSMLoader* owner, int index);

    static engine::GameObject* CreateTemplate(engine::GameObject* parent);

protected:
    void Awake() override;

private:
    // Rows are built under a hidden table (another tab selected), so their
    // Awake runs only when the table shows, after Init: it must not undo it.
    bool _isInitialised = false;
};

} // namespace App
