// Pointer observers see every press, move and release, also those a button
// takes, with the top-most target on press and release; one may leave
// during its own call.
#include "UiFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiNode.h"

#include <string>
#include <vector>

namespace {

using namespace engine;
using Phase = EventSystem::PointerPhase;

class PointerObserverTest : public ui_test::UiFixture {
protected:
    std::vector<std::string> seen;
    // Over empty canvas hit is null, which is logged as "none".
    std::string Name(const PointerEventData& d) { return d.hit ? d.hit->Name() : "none"; }
};

TEST_F(PointerObserverTest, SeesEveryPointerEventWhoeverTakesIt)
{
    Button* button = nullptr;
    UiNode("Btn").Size(200, 100).Image(Color::White()).Add<Button>().Out(button).Build(root);
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    const int id = Events().AddPointerObserver([this](Phase phase, const PointerEventData& d) {
        const char* p = phase == Phase::Down ? "down" : phase == Phase::Move ? "move" : "up";
        seen.push_back(std::string(p) + "@" + std::to_string(static_cast<int>(d.position.x)) + ":" + Name(d));
    });

    // A tap is a press and a release at one point and logs no move between them.
    Events().Tap({540, 960}); // on the button: it still clicks
    Events().PointerDown({10, 10});
    Events().PointerMove({300, 10});
    // The release comes at a new position, 600 instead of 300, so observers first get a move to
    // that point and then the release.
    Events().PointerUp({600, 10});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"down@540:Btn", "up@540:Btn", "down@10:none", "move@300:none",
                                              "move@600:none", "up@600:none"}));

    Events().RemovePointerObserver(id);
    Events().Tap({540, 960});
    // The count stays at the six entries from before, so the removed observer did not hear this
    // tap.
    EXPECT_EQ(seen.size(), 6u);
}

TEST_F(PointerObserverTest, AnObserverMayRemoveItselfWhileCalled)
{
    int calls = 0;
    int id = 0;
    // The lambda holds id by reference, because the value arrives after the call returns. It must
    // be set before the first pointer event, or the observer would remove the wrong id.
    id = Events().AddPointerObserver([&](Phase, const PointerEventData&) {
        ++calls;
        Events().RemovePointerObserver(id);
    });
    int others = 0;
    Events().AddPointerObserver([&](Phase, const PointerEventData&) { ++others; });
    Events().Tap({10, 10});
    EXPECT_EQ(calls, 1);
    // The tap sends two events. The first observer leaves during the press and misses the release,
    // while the second hears both, so a removal in the middle of an event does not skip the
    // observer after it.
    EXPECT_EQ(others, 2);
}

} // namespace
