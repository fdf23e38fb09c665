/*
 * Turns a parsed language file into a Language record and answers the lookups and small formatting
 * jobs made on it. FromJson() walks the table of Properties(), which ties each JSON member name to
 * the field it fills, then reads the two name tables through one shared helper. Wrong entries
 * inside the object are logged and passed over, so one bad member doesn't cost the rest of the
 * file. The lookups fall back to the name the caller brings, and the score functions build on the
 * separator read from the file.
 */
#include "common/Language.h"

#include "base/Debug.h"

#include <nlohmann/json.hpp>

// FromJson() reads only the texts listed here, so a new text needs its field in the class, a row
// here and a higher PROPERTY_COUNT. Too small a count does not compile; too large a one does, and
// leaves rows at the end with an empty name and a null member pointer.
const std::array<Language::Property, Language::PROPERTY_COUNT>& Language::Properties()
{
    // Built on the first call and shared afterwards, so the returned reference stays usable. The
    // names are views of string literals and need no storage of their own.
    static const std::array<Property, PROPERTY_COUNT> properties {{
        Property {"MsgDialog_Qualification", &Language::MsgDialog_Qualification},
        Property {"MsgDialog_FailedToAdvance", &Language::MsgDialog_FailedToAdvance},
        Property {"MsgDialog_Qualification_QuarterFinals", &Language::MsgDialog_Qualification_QuarterFinals},
        Property {"MsgDialog_Qualification_SemiFinals", &Language::MsgDialog_Qualification_SemiFinals},
        Property {"MsgDialog_Qualification_Final", &Language::MsgDialog_Qualification_Final},
        Property {"MsgDialog_FailedToAdvance_RoundOf16", &Language::MsgDialog_FailedToAdvance_RoundOf16},
        Property {"MsgDialog_FailedToAdvance_QuarterFinals", &Language::MsgDialog_FailedToAdvance_QuarterFinals},
        Property {"MsgDialog_FailedToAdvance_SemiFinals", &Language::MsgDialog_FailedToAdvance_SemiFinals},
        Property {"MsgDialog_FailedToAdvance_Final", &Language::MsgDialog_FailedToAdvance_Final},
        Property {"MsgDialog_ExitWithBackButton", &Language::MsgDialog_ExitWithBackButton},
        Property {"MsgDialog_QuitGKLeague", &Language::MsgDialog_QuitGKLeague},
        Property {"MsgDialog_QuitRRLeague", &Language::MsgDialog_QuitRRLeague},
        Property {"MsgDialog_ContinueLeague", &Language::MsgDialog_ContinueLeague},
        Property {"MsgDialog_QuitMatch", &Language::MsgDialog_QuitMatch},
        Property {"MsgDialog_ExitEditMode", &Language::MsgDialog_ExitEditMode},
        Property {"MsgDialog_FirstPlayCustomLeague", &Language::MsgDialog_FirstPlayCustomLeague},
        Property {"MsgDialog_DeleteLeague", &Language::MsgDialog_DeleteLeague},
        Property {"MsgDialog_CreateCustomLeague", &Language::MsgDialog_CreateCustomLeague},
        Property {"MsgDialog_SelectTeam", &Language::MsgDialog_SelectTeam},
        Property {"MsgDialog_LeagueNotEnoughCoin", &Language::MsgDialog_LeagueNotEnoughCoin},
        Property {"MsgDialog_LeagueNotAvailable", &Language::MsgDialog_LeagueNotAvailable},
        Property {"MsgDialog_YouAreChampion", &Language::MsgDialog_YouAreChampion},
        Property {"MsgDialog_MaxSlotReached", &Language::MsgDialog_MaxSlotReached},
        Property {"MsgDialog_Saved", &Language::MsgDialog_Saved},
        Property {"MsgDialog_AppOutOfDate", &Language::MsgDialog_AppOutOfDate},
        Property {"MsgDialog_ProgressRestored", &Language::MsgDialog_ProgressRestored},
        Property {"MsgDialog_ProgressLost", &Language::MsgDialog_ProgressLost},
        Property {"HomeSM_NewBtnText", &Language::HomeSM_NewBtnText},
        Property {"HomeSM_ContinueBtnText", &Language::HomeSM_ContinueBtnText},
        Property {"HomeSM_PlayGKBtnText", &Language::HomeSM_PlayGKBtnText},
        Property {"HomeSM_PlayRRBtnText", &Language::HomeSM_PlayRRBtnText},
        Property {"SMManager_NextBtn_Match", &Language::SMManager_NextBtn_Match},
        Property {"SMManager_NextBtn_NextStage", &Language::SMManager_NextBtn_NextStage},
        Property {"SMManager_NextBtn_Save", &Language::SMManager_NextBtn_Save},
        Property {"GKScheduleSM_TitleText_Group", &Language::GKScheduleSM_TitleText_Group},
        Property {"GKScheduleSM_TitleText_Knockout", &Language::GKScheduleSM_TitleText_Knockout},
        Property {"GKScheduleSM_SubTitleText_R16", &Language::GKScheduleSM_SubTitleText_R16},
        Property {"GKScheduleSM_SubTitleText_QuarterFinals", &Language::GKScheduleSM_SubTitleText_QuarterFinals},
        Property {"GKScheduleSM_SubTitleText_SemiFinals", &Language::GKScheduleSM_SubTitleText_SemiFinals},
        Property {"GKScheduleSM_SubTitleText_Finals", &Language::GKScheduleSM_SubTitleText_Finals},
        Property {"EffectText_Save", &Language::EffectText_Save},
        Property {"EffectText_Goal", &Language::EffectText_Goal},
        Property {"EffectText_Miss", &Language::EffectText_Miss},
        Property {"EffectText_Win", &Language::EffectText_Win},
        Property {"EffectText_Lose", &Language::EffectText_Lose},
        Property {"EffectText_Draw", &Language::EffectText_Draw},
        Property {"EffectText_Quit", &Language::EffectText_Quit},
        Property {"EffectText_KeeperSave", &Language::EffectText_KeeperSave},
        Property {"EffectText_GoalAgainst", &Language::EffectText_GoalAgainst},
        Property {"EndLeagueDialog_RewardText", &Language::EndLeagueDialog_RewardText},
        Property {"EndLeagueDialog_MsgText_Top1", &Language::EndLeagueDialog_MsgText_Top1},
        Property {"EndLeagueDialog_MsgText_NotTop1", &Language::EndLeagueDialog_MsgText_NotTop1},
        Property {"EndLeagueDialog_MsgText_CupWinner", &Language::EndLeagueDialog_MsgText_CupWinner},
        Property {"TeamSM_TitleText", &Language::TeamSM_TitleText},
        Property {"ShootGuide_MsgText", &Language::ShootGuide_MsgText},
        Property {"CatchGuide_LargeText", &Language::CatchGuide_LargeText},
        Property {"CatchGuide_SmallText", &Language::CatchGuide_SmallText},
        Property {"ShootGuide_KeysMsgText", &Language::ShootGuide_KeysMsgText},
        Property {"CatchGuide_KeysLargeText", &Language::CatchGuide_KeysLargeText},
        Property {"CatchGuide_KeysSmallText", &Language::CatchGuide_KeysSmallText},
        Property {"ConfirmExitLeagueDialog_QuitBtnText", &Language::ConfirmExitLeagueDialog_QuitBtnText},
        Property {"ConfirmExitLeagueDialog_SaveQuitBtnText", &Language::ConfirmExitLeagueDialog_SaveQuitBtnText},
        Property {"ConfirmExitLeagueDialog_CloseBtnText", &Language::ConfirmExitLeagueDialog_CloseBtnText},
        Property {"SettingsDialogLoader_HeaderText", &Language::SettingsDialogLoader_HeaderText},
        Property {"SettingsDialogLoader_ResumeBtnText", &Language::SettingsDialogLoader_ResumeBtnText},
        Property {"SettingsDialogLoader_MusicBtnText", &Language::SettingsDialogLoader_MusicBtnText},
        Property {"SettingsDialogLoader_SoundBtnText", &Language::SettingsDialogLoader_SoundBtnText},
        Property {"SettingsDialogLoader_QuitBtnText", &Language::SettingsDialogLoader_QuitBtnText},
        Property {"SettingsDialogLoader_CloseBtnText", &Language::SettingsDialogLoader_CloseBtnText},
        Property {"Top_Title1Text", &Language::Top_Title1Text},
        Property {"Top_Title2Text_SINGLE", &Language::Top_Title2Text_SINGLE},
        Property {"AreYouSure", &Language::AreYouSure},
        Property {"SMManager_NextBtn_NextRound", &Language::SMManager_NextBtn_NextRound},
        Property {"ConfirmExitLeagueDialog_DeleteQuitBtnText", &Language::ConfirmExitLeagueDialog_DeleteQuitBtnText},
        Property {"MsgDialog_QuitGame", &Language::MsgDialog_QuitGame},
        Property {"EndmatchDialog_TitleText", &Language::EndmatchDialog_TitleText},
        Property {"EndmatchDialog_WinnerText", &Language::EndmatchDialog_WinnerText},
        Property {"EndmatchDialog_DrawText", &Language::EndmatchDialog_DrawText},
        Property {"EndmatchDialog_QuitText", &Language::EndmatchDialog_QuitText},
        Property {"EndmatchDialog_CoinText", &Language::EndmatchDialog_CoinText},
        Property {"SettingsDialogLoader_LanguageBtnText", &Language::SettingsDialogLoader_LanguageBtnText},
        Property {"SettingsDialogLoader_PrivacyBtnText", &Language::SettingsDialogLoader_PrivacyBtnText},
        Property {"SettingsDialogLoader_SwitchOnText", &Language::SettingsDialogLoader_SwitchOnText},
        Property {"SettingsDialogLoader_SwitchOffText", &Language::SettingsDialogLoader_SwitchOffText},
        Property {"ConfirmDialog_YesBtnText", &Language::ConfirmDialog_YesBtnText},
        Property {"ConfirmDialog_NoBtnText", &Language::ConfirmDialog_NoBtnText},
        Property {"RRScheduleSM_RoundText", &Language::RRScheduleSM_RoundText},
        Property {"Table_PosText", &Language::Table_PosText},
        Property {"Table_TeamText", &Language::Table_TeamText},
        Property {"Table_WonText", &Language::Table_WonText},
        Property {"Table_DrawnText", &Language::Table_DrawnText},
        Property {"Table_LostText", &Language::Table_LostText},
        Property {"Table_ForText", &Language::Table_ForText},
        Property {"Table_AgainstText", &Language::Table_AgainstText},
        Property {"Table_GoalDiffText", &Language::Table_GoalDiffText},
        Property {"Table_PointsText", &Language::Table_PointsText},
        Property {"EndmatchDialog_GoalsText", &Language::EndmatchDialog_GoalsText},
        Property {"EndmatchDialog_SavedText", &Language::EndmatchDialog_SavedText},
        Property {"EndmatchDialog_MissedText", &Language::EndmatchDialog_MissedText},
        Property {"ReplayLoader_ReplayBtnText", &Language::ReplayLoader_ReplayBtnText},
        Property {"ReplayLoader_MarkText", &Language::ReplayLoader_MarkText},
        Property {"Score_Separator", &Language::Score_Separator},
    }};
    return properties;
}

namespace {

// Adds the usable entries of one optional name table to `names`. A file without the table is
// accepted silently, while a member of another type is logged and leaves `names` as it was.
void ReadLanguageNames(const nlohmann::json& json, const char* member, std::map<std::string, std::string, std::less<>>& names)
{
    const auto it = json.find(member);
    if (it == json.end())
        return;
    if (!it->is_object()) {
        Debug::LogWarning(std::string("[Language] [FromJson] ") + member + " is not a table of names; it is ignored");
        return;
    }
    for (const auto& [id, name] : it->items()) {
        // An empty name is refused like a non-string one: if stored, it would be found by
        // TeamName() or LeagueName() and shown as a blank instead of the data's name.
        if (name.is_string() && !name.get_ref<const std::string&>().empty())
            names[id] = name.get<std::string>();
        else
            Debug::LogWarning(std::string("[Language] [FromJson] ") + member + "." + id + " is not a name; it is ignored");
    }
}

} // namespace

// Builds a fresh record, so nothing carries over from a language loaded earlier: a text the new
// file lacks is empty, not left in the old language.
Language Language::FromJson(const nlohmann::json& json)
{
    // Checked first because find() on a json value that is not an object simply reports nothing
    // found; an array would otherwise pass as a language with all its texts empty.
    if (!json.is_object())
        throw nlohmann::json::type_error::create(302, "a language file holds one JSON object, not " +
                                                          std::string(json.type_name()), &json);
    Language language;
    for (const Property& property : Properties()) {
        // A missing member is skipped without a message, unlike one of the wrong type below.
        const auto it = json.find(property.name);
        if (it == json.end())
            continue;
        // get<std::string>() throws on a non-string, which would abandon the whole file for one
        // bad member. A number such as 5 is not converted to "5" either; the field stays empty.
        if (!it->is_string()) {
            Debug::LogWarning("[Language] [FromJson] " + std::string(property.name) + " is not a text; it stays empty");
            continue;
        }
        // The member pointer selects the field in this record, so the one loop serves all rows of
        // the table.
        language.*property.text = it->get<std::string>();
    }
    // Both members are tables of id and name, not single texts, so they have no row in
    // Properties() and are read separately.
    ReadLanguageNames(json, "TeamNames", language.TeamNames);
    ReadLanguageNames(json, "LeagueNames", language.LeagueNames);
    return language;
}

// Returns a reference to either the stored name or the caller's own `dataName`. The caller must
// therefore keep `dataName` alive while using the result; a temporary passed here is gone once the
// full expression ends.
const std::string& Language::TeamName(std::string_view id, const std::string& dataName) const
{
    // The map's std::less<> comparison lets the view be looked up directly, without building a
    // string for it.
    const auto it = TeamNames.find(id);
    return it == TeamNames.end() ? dataName : it->second;
}

// Works as TeamName() does, on the table of tournaments. A name found there lives inside this
// record, so the reference must not outlive the record or be kept across a change of its tables.
const std::string& Language::LeagueName(std::string_view id, const std::string& dataName) const
{
    const auto it = LeagueNames.find(id);
    return it == LeagueNames.end() ? dataName : it->second;
}

// Cuts the blanks at both ends only: " x " has its first and last other character at index 1, so
// substr(1, 1) gives "x". Just the plain space character is trimmed; a tab or a no-break space
// stays part of the separator.
std::string Language::ScoreSeparator() const
{
    const size_t first = Score_Separator.find_first_not_of(' ');
    // Reached for an empty text as well as one of blanks only, so two scores are not run together.
    if (first == std::string::npos)
        return "-";
    const size_t last = Score_Separator.find_last_not_of(' ');
    return Score_Separator.substr(first, last - first + 1);
}

std::string Language::Score(int a, int b, bool spaced) const
{
    // The trimmed separator is also the measure for the next test: a stored text longer than it
    // had blanks around it. An empty text gives "-", which is longer than the text, so it doesn't
    // count as having spaces.
    const std::string bare = ScoreSeparator();
    // A word-like separator ("x") keeps the language's own spaces either way.
    const bool ownSpaces = Score_Separator.size() > bare.size();
    // The blanks are rebuilt as exactly one on each side, however many the file has. With ":" the
    // scores 2 and 1 give "2:1", or "2 : 1" when spaced; with " x " they give "2 x 1" both times.
    const std::string separator = spaced || ownSpaces ? " " + bare + " " : bare;
    return std::to_string(a) + separator + std::to_string(b);
}

// Replaces each "{0}" it meets in one pass from left to right. A text without the mark comes back
// unchanged and `value` is dropped; other marks such as "{1}" are copied as they stand.
std::string Language::Format(std::string_view text, std::string_view value)
{
    std::string out;
    // Enough room for a text with one mark; with several, the string may still have to grow.
    out.reserve(text.size() + value.size());
    for (size_t i = 0; i < text.size();) {
        // compare() shortens its range at the end of the text, so the last one or two characters
        // are tested without reading past it.
        if (text.compare(i, 3, "{0}") == 0) {
            // Only `text` is scanned, not `out`, so a "{0}" inside `value` is shown literally and
            // can't be replaced again. "Hi {0}" with "Bob" matches at index 3 and gives "Hi Bob".
            out += value;
            i += 3;
        } else {
            // Copying byte by byte keeps UTF-8 letters whole, since the byte of "{" does not occur
            // inside a multi-byte character.
            out += text[i++];
        }
    }
    return out;
}
