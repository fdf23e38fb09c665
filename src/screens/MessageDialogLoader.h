// The message dialog: one text and the close button.
#pragma once

#include "screens/DialogLoader.h"

#include <string>
#include <utility>

namespace engine {
class Text;
}

namespace App {

class MessageDialogLoader : public DialogLoader {
public:
    // What its template builds for it, handed over once (SetRefs) before it wakes.
    struct Refs {
        engine::Ref<engine::Text> msgText;
    };
    void SetRefs(Refs parts) { _refs = std::move(parts); }
    [[nodiscard]] const Refs& GetRefs() const noexcept { return _refs; }

    void Init(const std::string& message);

private:
    Refs _refs;
};

} // namespace App
