// The object under which InitInstance() keeps the singletons no scene holds.
// It tags and names itself "ImmortalObjectsHolder" and survives scene loads,
// so everything under it lives until the application ends; a second holder
// destroys itself.
#pragma once

#include "base/Singleton.h"

namespace App::Legacy {

class ImmortalObjectsHolderLoader : public Singleton<ImmortalObjectsHolderLoader> {
protected:
    void Awake() override;
};

} // namespace App::Legacy
