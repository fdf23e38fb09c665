// A window without content of its own, shown while something loads; it shows
// itself when it starts.
#pragma once

#include "screens/DialogLoader.h"

namespace App {

class LoadingDialogLoader : public DialogLoader {
protected:
    void Start() override;
};

} // namespace App
