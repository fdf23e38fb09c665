/*
 * Joins the four settings tables into one list of field pointers on first use, which the key
 * lookup then scans front to back.
 */
#include "persistence/SettingsTables.h"

#include "persistence/RemoteSettings.h"
#include "persistence/UserData.h"

namespace App {

const std::vector<DataField*>& SettingsTables::All()
{
    static const std::vector<DataField*> all = [] {
        std::vector<DataField*> fields;
        for (const auto* table : {&LocalData::All(), &LocalData::Debug::All(), &RemoteSettings::All(), &UserData::All()})
            fields.insert(fields.end(), table->begin(), table->end());
        return fields;
    }();
    return all;
}

DataField* SettingsTables::Find(std::string_view key)
{
    // Table order in All decides which field a key held twice names.
    for (DataField* field : All())
        if (field->Key() == key)
            return field;
    return nullptr;
}

} // namespace App
