// How automation commands reach the running game.
#include "shell/automation/GameAutomation.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/display/Display.h"
#include "engine/display/Window.h"
#include "engine/render/PngFile.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "match/MatchStateLoader.h"
#include "persistence/DataField.h"
#include "persistence/ExtendedPrefs.h"
#include "persistence/SettingsTables.h"
#include "screens/DialogLoader.h"
#include "screens/GUIManager.h"
#include "shell/AppManager.h"
#include "shell/SMManager.h"
#include "tournaments/Match.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>

namespace App {
namespace {

// The order of the tests decides the answer for an object with several components: a Button that
// also carries an Image is a "Button". Null makes Dump leave the object out, though its children
// are still visited.
const char* TypeOf(const engine::GameObject& go)
{
    if (go.GetComponent<engine::Button>())
        return "Button";
    if (go.GetComponent<engine::Toggle>())
        return "Toggle";
    if (go.GetComponent<engine::Slider>())
        return "Slider";
    if (go.GetComponent<engine::InputField>())
        return "InputField";
    if (go.GetComponent<engine::Text>())
        return "Text";
    if (go.GetComponent<engine::Image>())
        return "Image";
    return nullptr;
}

// Decides what counts as tappable for the whole class. Sliders and input fields give null here, so
// Dump lists them as not interactable and TargetOf turns them down.
engine::Selectable* SelectableOf(const engine::GameObject& go)
{
    if (auto* b = go.GetComponent<engine::Button>())
        return b;
    if (auto* t = go.GetComponent<engine::Toggle>())
        return t;
    return nullptr;
}

// Letters and digits only, lower case: "Debug_IsMatchSimulated" and
// "debug_is_match_simulated" read the same.
std::string Folded(std::string_view text)
{
    std::string out;
    // The character functions are undefined for negative values, so each char is made unsigned
    // before the call.
    for (char c : text)
        if (std::isalnum(static_cast<unsigned char>(c)))
            out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return out;
}

// The settings field with this stored key, or else whose key without its
// table prefix ("local_", "user_", ...) spells the field's name.
Legacy::DataField* FieldByKey(std::string_view key)
{
    // An exact key wins over the looser match below, which has to walk the whole table.
    if (Legacy::DataField* field = SettingsTables::Find(key))
        return field;
    const std::string wanted = Folded(key);
    for (Legacy::DataField* field : SettingsTables::All()) {
        if (!field)
            continue;
        const std::string& k = field->Key();
        // Splits at the first underscore only: "user_music_on" leaves "music_on", which folds to
        // "musicon" and so matches "MusicOn". A key without an underscore can be reached by its
        // exact spelling only. If several keys fold alike, the first in table order is taken.
        const size_t prefix = k.find('_');
        if (prefix != std::string::npos && Folded(std::string_view(k).substr(prefix + 1)) == wanted)
            return field;
    }
    return nullptr;
}

// Climbs from the hit object through its parents, so a ray that lands on a button's label or icon
// still counts as hitting the button. A null hit gives false.
bool IsInside(const engine::GameObject* hit, const engine::GameObject* target)
{
    for (const engine::GameObject* go = hit; go; go = go->Parent())
        if (go == target)
            return true;
    return false;
}

void VisitVisible(engine::GameObject* go, const std::function<void(engine::GameObject&)>& f)
{
    // Stopping here prunes the whole subtree, so children of a hidden or dying object are not
    // visited. Parents are passed to `f` before their children.
    if (!go->IsActiveInHierarchy() || go->IsDestroying())
        return;
    f(*go);
    for (engine::GameObject* child : go->Children())
        VisitVisible(child, f);
}

} // namespace

std::string GameAutomation::ScreenState()
{
    SMManager* sm = SMManager::Ins();
    return sm ? std::string(SMManager::ToString(sm->CSM())) : "None";
}

bool GameAutomation::IsScreenReady()
{
    SMManager* sm = SMManager::Ins();
    return sm && sm->IsWaitingInState();
}

std::string GameAutomation::MatchState()
{
    SMManager* sm = SMManager::Ins();
    MatchStateLoader* match = MatchStateLoader::Ins();
    // Empty means that no match is on screen, even if a match loader exists. State relies on this
    // to leave its match entry null.
    if (!sm || !match || sm->CSM() != SMManager::SM::Match)
        return {};
    return std::string(MatchStateLoader::StateName(match->CSM()));
}

AutomationJson GameAutomation::State()
{
    AutomationJson out = AutomationJson::object();
    out["screen"] = ScreenState();
    // Starts as null and is filled only when the match screen is up and a current match is set, so
    // the "match" key is present in each answer.
    AutomationJson match = nullptr;
    const std::string matchState = MatchState();
    AppManager* app = AppManager::Ins();
    if (!matchState.empty() && app && app->CurMatch) {
        const Match& m = *app->CurMatch;
        match = AutomationJson::object();
        match["state"] = matchState;
        match["round"] = MatchStateLoader::Ins() ? MatchStateLoader::Ins()->Round() : 0;
        match["goalA"] = m.GoalA;
        match["goalB"] = m.GoalB;
        match["teamA"] = m.TeamA ? m.TeamA->Id : "";
        match["teamB"] = m.TeamB ? m.TeamB->Id : "";
    }
    out["match"] = match;
    AutomationJson dialogs = AutomationJson::array();
    // The GUI manager may be absent; the answer then has an empty dialog list and reads as
    // unlocked.
    GUIManager* gui = GUIManager::Ins();
    if (gui)
        for (DialogLoader* dialog : gui->OpenDialogs())
            dialogs.push_back(dialog->GetGameObject()->Name());
    out["dialogs"] = dialogs;
    out["locked"] = gui ? gui->IsLocked() : false;
    // Where the keys and the pad would act, and whether its ring is shown.
    engine::UiSystem* ui = engine::UiSystem::Current();
    engine::Selectable* focused = ui ? ui->Focus().Focused() : nullptr;
    out["focus"] = focused ? AutomationJson(focused->GetGameObject()->Path()) : AutomationJson(nullptr);
    out["focusShown"] = ui && ui->Focus().IsShown();
    out["timeScale"] = engine::Time::TimeScale();
    const MatchStateLoader* loader = MatchStateLoader::Ins();
    out["replay"] = loader && loader->IsReplaying();
    return out;
}

// Walks the visible objects of each canvas and lists those with a type known to TypeOf. Texts give
// their own text, buttons and toggles their label, and the remaining types an empty string.
AutomationJson GameAutomation::Dump()
{
    AutomationJson items = AutomationJson::array();
    for (engine::Canvas* canvas : engine::Canvas::All()) {
        VisitVisible(canvas->GetGameObject(), [&](engine::GameObject& go) {
            const char* type = TypeOf(go);
            if (!type)
                return;
            const engine::UiRect r = canvas->ScreenRect(go);
            AutomationJson item = AutomationJson::object();
            item["path"] = go.Path();
            item["type"] = type;
            std::string text;
            if (auto* t = go.GetComponent<engine::Text>())
                text = t->VisibleText();
            else if (SelectableOf(go))
                text = LabelOf(go);
            item["text"] = text;
            engine::Selectable* s = SelectableOf(go);
            // Without a selectable the item reads false here and gets no "reachable" key. With
            // one, TargetOf runs the full tap test, raycast included, and its error text is
            // dropped, which is why an empty name is passed.
            item["interactable"] = s ? s->IsInteractable() : false;
            // A button a finger could press now: shown, interactable, not covered, input not locked.
            if (s)
                item["reachable"] = TargetOf(&go, "").found;
            item["rect"] = {r.x, r.y, r.width, r.height};
            items.push_back(std::move(item));
        });
    }
    return {{"screen", ScreenState()}, {"items", std::move(items)}};
}

engine::GameObject* GameAutomation::FindByPath(std::string_view path)
{
    if (!engine::World::HasCurrent() || path.empty())
        return nullptr;
    // "Home/Panel/Play" looks for a root named "Home" and asks it for "Panel/Play". Without a
    // slash the position is npos, so the substr below takes the whole path as the root's name.
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (engine::GameObject* root : engine::World::Current().Roots()) {
        // Several roots may share a name. When one of them lacks the child, the search goes on to
        // the next instead of failing.
        if (root->Name() != rootName || root->IsDestroying())
            continue;
        if (slash == std::string_view::npos)
            return root;
        if (engine::GameObject* found = root->FindChild(path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

// The object's own text comes before one found among its children, where a button's label usually
// sits. With neither, the label is empty.
std::string GameAutomation::LabelOf(const engine::GameObject& object)
{
    if (auto* t = object.GetComponent<engine::Text>())
        return t->VisibleText();
    if (auto* t = object.GetComponentInChildren<engine::Text>())
        return t->VisibleText();
    return {};
}

// The checks run in order and the first one that fails supplies the error, so `found` is set only
// after all have passed. `what` serves the messages alone. Dump, FindTapTarget and
// FindTapTargetByText all go through here, so a change in these rules reaches all three.
TapTarget GameAutomation::TargetOf(engine::GameObject* object, std::string_view what)
{
    TapTarget t;
    if (!object) {
        t.error = "no object " + std::string(what);
        return t;
    }
    if (!object->IsActiveInHierarchy()) {
        t.error = std::string(what) + " is hidden";
        return t;
    }
    engine::Selectable* s = SelectableOf(*object);
    if (!s) {
        t.error = std::string(what) + " is not a button or toggle";
        return t;
    }
    if (!s->IsInteractable()) {
        t.error = std::string(what) + " is not interactable";
        return t;
    }
    engine::Canvas* canvas = engine::Canvas::Of(*object);
    engine::UiSystem* ui = engine::UiSystem::Current();
    if (!canvas || !ui) {
        t.error = std::string(what) + " is not on a canvas";
        return t;
    }
    const engine::UiRect r = canvas->ScreenRect(*object);
    // A tap is aimed at the centre: a rect at (100, 200), 80 wide and 40 high, gives (140, 220).
    // An object whose centre is covered is refused even if an edge is still free.
    const glm::vec2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    // Asks the event system what lies under the point, so the answer follows its own hit rules
    // rather than a guess from the rects.
    engine::GameObject* hit = ui->Events().Raycast(centre);
    if (!IsInside(hit, object)) {
        // Only the blocker itself means locked: a dialog over it still takes taps.
        GUIManager* gui = GUIManager::Ins();
        if (gui && gui->IsLocked() && hit && gui->GetRefs().lockerImg && hit == gui->GetRefs().lockerImg->GetGameObject())
            t.error = "input is locked";
        else
            t.error = std::string(what) + " is covered by " + (hit ? hit->Path() : std::string("nothing"));
        return t;
    }
    t.found = true;
    t.x = centre.x;
    t.y = centre.y;
    return t;
}

TapTarget GameAutomation::FindTapTarget(std::string_view path)
{
    return TargetOf(FindByPath(path), path);
}

TapTarget GameAutomation::FindTapTargetByText(std::string_view text)
{
    for (engine::Canvas* canvas : engine::Canvas::All()) {
        engine::GameObject* found = nullptr;
        VisitVisible(canvas->GetGameObject(), [&](engine::GameObject& go) {
            // The label must match exactly, case included. Once an object is found the walk still
            // runs to its end, and the `!found` test keeps the first match.
            if (!found && SelectableOf(go) && LabelOf(go) == text)
                found = &go;
        });
        // The first canvas with a match settles the search. If that object turns out to be covered
        // or not interactable, its error is returned and later canvases are not tried.
        if (found)
            return TargetOf(found, "'" + std::string(text) + "'");
    }
    TapTarget t;
    t.error = "no visible button labelled '" + std::string(text) + "'";
    return t;
}

// Queues the event for the UI's event system instead of acting on it here. Positions are in the
// same space as the centres TargetOf returns. Without a UI system the event is dropped silently.
void GameAutomation::InjectPointer(PointerPhase phase, double x, double y)
{
    engine::UiSystem* ui = engine::UiSystem::Current();
    if (!ui)
        return;
    engine::EventSystem::QueuedInput input;
    input.kind = phase == PointerPhase::Down   ? engine::EventSystem::InputKind::Down
                 : phase == PointerPhase::Move ? engine::EventSystem::InputKind::Move
                                               : engine::EventSystem::InputKind::Up;
    input.position = {static_cast<float>(x), static_cast<float>(y)};
    ui->Events().Queue(std::move(input));
}

// Handles one edge only, so a full key press takes two calls, first with `down` true and then with
// false.
void GameAutomation::InjectKey(engine::Key key, bool down)
{
    if (down)
        engine::Input::SetKeyDown(key);
    else
        engine::Input::SetKeyUp(key);
}

void GameAutomation::InjectPadButton(engine::PadButton button, bool down)
{
    engine::Input::SetPadButton(button, down);
}

void GameAutomation::InjectStick(float x, float y)
{
    engine::Input::SetLeftStick({x, y});
}

std::optional<std::string> GameAutomation::PrefGet(std::string_view key)
{
    // A settings field hides a raw preference of the same key. If reading the field throws, the
    // answer is nullopt and the raw store is not consulted.
    if (Legacy::DataField* field = FieldByKey(key)) {
        try {
            return field->GetString();
        } catch (const std::exception&) {
            return std::nullopt; // a field of no readable kind
        }
    }
    // Asked first so that a missing key gives nullopt and can be told from a key that holds an
    // empty string.
    if (!Legacy::ExtendedPrefs::HasKey(key))
        return std::nullopt;
    return Legacy::ExtendedPrefs::GetString(key);
}

// Returns an empty string on success and otherwise the message for the caller.
std::string GameAutomation::PrefSet(std::string_view key, std::string_view value)
{
    if (Legacy::DataField* field = FieldByKey(key)) {
        // Both conditions are needed to stop here: a read-only field that does have a type goes on
        // to Write, whose result then decides.
        if (field->ReadOnly() && !field->Type())
            return "the field " + std::string(key) + " cannot be written";
        switch (field->Write(Legacy::DataValue(value))) {
        case Legacy::DataField::WriteResult::Stored:
            return {};
        case Legacy::DataField::WriteResult::DoesNotFit:
            return "'" + std::string(value) + "' does not fit the field " + std::string(key);
        case Legacy::DataField::WriteResult::Refused:
            break;
        }
        return "the store refused to save " + std::string(key);
    }
    // A key that matches no settings field is stored as a plain string, with no check on its name
    // or value.
    if (!Legacy::ExtendedPrefs::SetString(key, value))
        return "the store refused to save " + std::string(key);
    return {};
}

AutomationJson GameAutomation::Find(std::string_view name, std::string& error)
{
    engine::GameObject* go = engine::GameObject::Find(name);
    if (!go) {
        error = "no active object named " + std::string(name);
        return nullptr;
    }
    const glm::vec3 p = go->GetTransform().Position();
    std::string projectError;
    // An object that exists but can't be projected is no error: its world position is returned
    // with a null canvas point. `error` is set only when the name isn't found.
    AutomationJson canvas = Project(p.x, p.y, p.z, projectError)["canvas"];
    return {{"world", {p.x, p.y, p.z}}, {"canvas", canvas}};
}

AutomationJson GameAutomation::Project(double x, double y, double z, std::string&)
{
    engine::Camera* camera = engine::Camera::Main();
    const glm::ivec2 screen = engine::Screen::Size();
    // The size test also guards the divisions below against a zero screen.
    if (!camera || screen.x <= 0 || screen.y <= 0)
        return {{"canvas", nullptr}};
    const glm::vec3 p = camera->WorldToScreenPoint({x, y, z});
    if (p.z <= 0.f)
        return {{"canvas", nullptr}}; // behind the camera
    // Screen pixels (y up from the bottom) to canvas units (y down from the top).
    const glm::vec2 canvasSize = engine::Canvas::Size();
    // With a 1080 by 1920 canvas on a 540 by 960 screen both factors are 2, so the pixel (100,
    // 860) becomes (200, 200): 860 up from the bottom is 100 down from the top.
    const float sx = canvasSize.x / static_cast<float>(screen.x);
    const float sy = canvasSize.y / static_cast<float>(screen.y);
    return {{"canvas", {p.x * sx, (static_cast<float>(screen.y) - p.y) * sy}}};
}

// An empty result means the picture was written.
std::string GameAutomation::Screenshot(std::string_view file)
{
    engine::Display* display = engine::Display::Current();
    if (!display || display->GetRenderer().IsHeadless())
        return "screenshots need a window";
    if (file.empty())
        return "screenshot needs a file name";
    if (!display->SaveScreenshot(std::filesystem::path(std::string(file))))
        return "could not write " + std::string(file);
    return "";
}

// Captures the frame once with the static layer reused and once drawn without it, then counts the
// pixels that differ and saves both pictures. An `error` goes with a null result.
AutomationJson GameAutomation::LayerCheck(std::string_view file, std::string& error)
{
    engine::Display* display = engine::Display::Current();
    if (!display || display->GetRenderer().IsHeadless()) {
        error = "layer checks need a window";
        return nullptr;
    }
    if (file.empty()) {
        error = "layercheck needs a file name";
        return nullptr;
    }
    engine::Renderer& renderer = display->GetRenderer();
    // Twice: the first may draw the layer again; the second reuses it.
    (void)display->Capture();
    std::optional<engine::Bitmap> kept = display->Capture();
    // Read before the next capture, because the figures are those of the last frame and would
    // otherwise describe the one drawn without the layer.
    const int layer = renderer.LastFrameStats().staticLayer;
    renderer.KeepStaticLayer(false);
    std::optional<engine::Bitmap> whole = display->Capture();
    // Switched on again before the checks below can return, so a failed comparison doesn't leave
    // later frames without the layer.
    renderer.KeepStaticLayer(true);
    // The loop below indexes both buffers by the size of the first, so differing sizes must stop
    // here.
    if (!kept || !whole || kept->Width() != whole->Width() || kept->Height() != whole->Height()) {
        error = "no frame to compare";
        return nullptr;
    }
    int64_t apart = 0;
    int largest = 0;
    const uint8_t* a = kept->Data();
    const uint8_t* b = whole->Data();
    // Steps one four-byte pixel at a time and compares its first three bytes, leaving the fourth
    // out.
    for (size_t i = 0; i < kept->ByteSize(); i += 4) {
        int worst = 0;
        for (size_t c = 0; c < 3; ++c)
            worst = std::max(worst, std::abs(int(a[i + c]) - int(b[i + c])));
        largest = std::max(largest, worst);
        // Adds one per pixel whose worst channel is off by more than 2: differences of 1, 2 and 0
        // don't count, while 0, 3 and 0 do. `largest` records the smaller ones too.
        apart += worst > 2; // rounding aside
    }
    const std::filesystem::path keptFile{std::string(file)};
    std::filesystem::path wholeFile = keptFile;
    // "shot.png" gives "shot.whole.png" beside it, since only the last extension is replaced.
    wholeFile.replace_extension(".whole.png");
    // If the first save fails the second isn't tried, so the message names both files.
    if (!engine::SavePng(*kept, keptFile) || !engine::SavePng(*whole, wholeFile)) {
        error = "could not write " + keptFile.string() + " or " + wholeFile.string();
        return nullptr;
    }
    return {{"static_layer", layer == 2 ? "kept" : layer == 1 ? "drawn" : "none"},
            {"pixels_apart", apart},
            {"largest_difference", largest},
            {"screen_pixels", int64_t{kept->Width()} * kept->Height()}};
}

// Only places the request, and gives false when there is no window or the renderer declines. The
// counts are read later through RenderStats, once a frame has been drawn.
bool GameAutomation::CountPixelsNextFrame()
{
    engine::Display* display = engine::Display::Current();
    return display && !display->GetRenderer().IsHeadless() && display->GetRenderer().CountPixelsNextFrame();
}

AutomationJson GameAutomation::RenderStats()
{
    engine::Display* display = engine::Display::Current();
    if (!display)
        return AutomationJson::object();
    const engine::RenderStats& s = display->GetRenderer().LastFrameStats();
    const glm::ivec2 size = display->GetWindow().DrawableSize();
    AutomationJson out = {{"draw_calls", s.drawCalls}, {"meshes", s.meshes},   {"ui_commands", s.uiCommands},
                          {"glyphs", s.glyphs},         {"culled", s.culled},   {"screen_pixels", int64_t{size.x} * size.y},
                          {"static_layer", s.staticLayer == 2 ? "kept" : s.staticLayer == 1 ? "drawn" : "none"},
                          {"static_layer_redraws", s.staticLayerRedraws},
                          {"layer_pixels_restored", s.layerPixelsRestored}};
    // A negative total means that the frame's pixels weren't counted. The keys are then left out,
    // so a reader can tell "not measured" from a real zero.
    if (s.PixelsShaded() >= 0) {
        out["pixels_shaded"] = s.PixelsShaded();
        out["pixels_opaque"] = s.pixelsOpaque;
        out["pixels_sky"] = s.pixelsSky;
        out["pixels_transparent"] = s.pixelsTransparent;
        out["pixels_ui"] = s.pixelsUi;
        out["pixels_layer"] = s.pixelsLayer;
    }
    return out;
}

} // namespace App
