// Analytics to a local JSON-lines file.
#include "online/DesktopFacebookSdk.h"

#include "base/Debug.h"

#include <chrono>
#include <fstream>

namespace App {

DesktopFacebookSdk::DesktopFacebookSdk(std::filesystem::path eventsFile)
    : _eventsFile(std::move(eventsFile))
{
}

void DesktopFacebookSdk::Init(InitOptions options)
{
    // Set before the callback, because FBWrapper::OnInitComplete returns early while
    // IsInitialized() is false. The other options are not used here.
    _initialized = true;
    if (options.onInitComplete)
        options.onInitComplete();
}

void DesktopFacebookSdk::ActivateApp()
{
    Append({{"event", "activate_app"}});
}

void DesktopFacebookSdk::FetchDeferredAppLinkData(std::function<void(const std::string& url)> done)
{
    if (done)
        done(std::string());
}

void DesktopFacebookSdk::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                                     const nlohmann::json& parameters)
{
    nlohmann::json line = {{"event", name}};
    if (valueToSum)
        line["value"] = *valueToSum;
    // A null or an empty object adds no "parameters" member to the line.
    if (parameters.is_object() && !parameters.empty())
        line["parameters"] = parameters;
    Append(std::move(line));
}

void DesktopFacebookSdk::LogInWithReadPermissions(const std::vector<std::string>&, std::function<void()> done)
{
    // Runs before this call returns. As IsLoggedIn() stays false, FBWrapper::IELogIn then takes
    // its cancelled path.
    if (done)
        done();
}

void DesktopFacebookSdk::GraphGet(const std::string&, std::function<void(const GraphResult&)> done)
{
    if (done)
        done(GraphResult {"not logged in", nlohmann::json::object()});
}

void DesktopFacebookSdk::Append(nlohmann::json line)
{
    using namespace std::chrono;
    if (_eventsFile.empty())
        return;
    // Milliseconds since the clock's epoch, so two events one second apart differ by 1000.
    line["time"] = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    std::error_code ignored;
    // A bare file name has no folder to create. An error here does not throw; if the folder is
    // really unusable, the open below fails and is logged.
    if (_eventsFile.has_parent_path())
        std::filesystem::create_directories(_eventsFile.parent_path(), ignored);
    // Opened anew for each event and closed on return. Append mode keeps earlier lines, and binary
    // mode keeps the line end a single '\n' on Windows too.
    std::ofstream out(_eventsFile, std::ios::app | std::ios::binary);
    if (!out) {
        Debug::LogWarning("[Append] cannot write " + _eventsFile.string(), this);
        return;
    }
    // Replacement of bad UTF-8 keeps one odd parameter from losing the line.
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

} // namespace App
