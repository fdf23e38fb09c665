#include "match/MatchPrefs.h"

namespace App {

namespace {

std::shared_ptr<MatchPrefs>& Installed()
{
    static std::shared_ptr<MatchPrefs> prefs = std::make_shared<MemoryMatchPrefs>();
    return prefs;
}

} // namespace

MatchPrefs& MatchPrefs::Current() { return *Installed(); }

void MatchPrefs::Install(std::shared_ptr<MatchPrefs> prefs)
{
    Installed() = prefs ? std::move(prefs) : std::make_shared<MemoryMatchPrefs>();
}

} // namespace App
