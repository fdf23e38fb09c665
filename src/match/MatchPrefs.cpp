/*
 * Keeps the prefs in use in a function-local static, made on first use. Install never stores null,
 * so Current can dereference it unchecked.
 */
#include "match/MatchPrefs.h"

namespace App {

namespace {

std::shared_ptr<MatchPrefs>& InstalledPrefs()
{
    static std::shared_ptr<MatchPrefs> prefs = std::make_shared<MemoryMatchPrefs>();
    return prefs;
}

} // namespace

MatchPrefs& MatchPrefs::Current() { return *InstalledPrefs(); }

void MatchPrefs::Install(std::shared_ptr<MatchPrefs> prefs)
{
    InstalledPrefs() = prefs ? std::move(prefs) : std::make_shared<MemoryMatchPrefs>();
}

} // namespace App
