// Told of every dialog the GUI manager is asked to open, also when none
// could be built (the tournament tests and tools run without templates).
// The game keeps no record of them; a test puts a recorder here to read them.
#pragma once

#include <cstdint>
#include <string>

namespace App {

struct DialogRequest {
    std::string Dialog; // "MsgDialog", "EndLeagueDialog", ...
    std::string Message;
    int32_t Coin = 0;
    int32_t Pos = 0;
};

class DialogRequestListener {
public:
    virtual void OnDialogRequested(const DialogRequest& request) = 0;

protected:
    DialogRequestListener() = default;
    ~DialogRequestListener() = default;
};

} // namespace App
