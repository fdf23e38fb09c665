// Records every dialog the GUI managers are asked to open while it lives,
// in order. Declare it before the game it watches, so that it outlives it.
#pragma once

#include "screens/DialogRequestListener.h"

#include <cstddef>
#include <string>
#include <vector>

namespace testing_support {

class DialogRecorder final : public App::DialogRequestListener {
public:
    DialogRecorder();
    ~DialogRecorder();
    DialogRecorder(const DialogRecorder&) = delete;
    DialogRecorder& operator=(const DialogRecorder&) = delete;

    [[nodiscard]] const std::vector<App::DialogRequest>& Requests() const noexcept { return _requests; }
    // The messages of the message dialogs asked for from request `from` on.
    [[nodiscard]] std::vector<std::string> Messages(size_t from = 0) const;

    void OnDialogRequested(const App::DialogRequest& request) override { _requests.push_back(request); }

private:
    std::vector<App::DialogRequest> _requests;
    App::DialogRequestListener* _previous = nullptr;
};

} // namespace testing_support
