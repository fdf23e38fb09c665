// Template objects shared by several screens, set by the scene that holds
// the pool: the match line of the cup and league schedules.
#pragma once

#include "base/Singleton.h"
#include "engine/scene/Prefabs.h"

namespace App::Legacy {

class TemplatePool : public Singleton<TemplatePool> {
public:
    // One match line; build it with engine::Instantiate(MatchInfo, parent).
    engine::PrefabFactory MatchInfo;
};

} // namespace App::Legacy
