// Every user-visible text of the game, as loaded from a language file
// ("language_english"): one JSON object whose members are these names, and
// the tables of team and tournament names. Texts marked with {0} are format
// strings. A plain record; LanguageManager owns
// the current one.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>

class Language {
public:
    std::string MsgDialog_Qualification;
    std::string MsgDialog_FailedToAdvance;
    std::string MsgDialog_Qualification_QuarterFinals;
    std::string MsgDialog_Qualification_SemiFinals;
    std::string MsgDialog_Qualification_Final;
    std::string MsgDialog_FailedToAdvance_RoundOf16;
    std::string MsgDialog_FailedToAdvance_QuarterFinals;
    std::string MsgDialog_FailedToAdvance_SemiFinals;
    std::string MsgDialog_FailedToAdvance_Final;
    std::string MsgDialog_ExitWithBackButton;
    std::string MsgDialog_QuitGKLeague;
    std::string MsgDialog_QuitRRLeague;
    std::string MsgDialog_ContinueLeague;
    std::string MsgDialog_QuitMatch;
    std::string MsgDialog_ExitEditMode;
    std::string MsgDialog_FirstPlayCustomLeague;
    std::string MsgDialog_DeleteLeague;
    std::string MsgDialog_CreateCustomLeague;
    std::string MsgDialog_SelectTeam;
    std::string MsgDialog_LeagueNotEnoughCoin;
    std::string MsgDialog_LeagueNotAvailable;
    std::string MsgDialog_YouAreChampion;
    std::string MsgDialog_MaxSlotReached;
    std::string MsgDialog_Saved;
    std::string MsgDialog_AppOutOfDate;
    std::string MsgDialog_ProgressRestored;
    std::string MsgDialog_ProgressLost;
    std::string HomeSM_NewBtnText;
    std::string HomeSM_ContinueBtnText;
    std::string HomeSM_PlayGKBtnText;
    std::string HomeSM_PlayRRBtnText;
    std::string SMManager_NextBtn_Match;
    std::string SMManager_NextBtn_NextStage;
    std::string SMManager_NextBtn_Save;
    std::string GKScheduleSM_TitleText_Group;
    std::string GKScheduleSM_TitleText_Knockout;
    std::string GKScheduleSM_SubTitleText_R16;
    std::string GKScheduleSM_SubTitleText_QuarterFinals;
    std::string GKScheduleSM_SubTitleText_SemiFinals;
    std::string GKScheduleSM_SubTitleText_Finals;
    std::string EffectText_Save;
    std::string EffectText_Goal;
    std::string EffectText_Miss;
    std::string EffectText_Win;
    std::string EffectText_Lose;
    std::string EffectText_Draw;
    std::string EffectText_Quit;
    std::string EffectText_KeeperSave;
    std::string EffectText_GoalAgainst;
    std::string EndLeagueDialog_RewardText;
    std::string EndLeagueDialog_MsgText_Top1;
    std::string EndLeagueDialog_MsgText_NotTop1;
    std::string EndLeagueDialog_MsgText_CupWinner;
    std::string TeamSM_TitleText;
    std::string ShootGuide_MsgText;
    std::string CatchGuide_LargeText;
    std::string CatchGuide_SmallText;
    std::string ShootGuide_KeysMsgText;
    std::string CatchGuide_KeysLargeText;
    std::string CatchGuide_KeysSmallText;
    std::string ConfirmExitLeagueDialog_QuitBtnText;
    std::string ConfirmExitLeagueDialog_SaveQuitBtnText;
    std::string ConfirmExitLeagueDialog_CloseBtnText;
    std::string SettingsDialogLoader_HeaderText;
    std::string SettingsDialogLoader_ResumeBtnText;
    std::string SettingsDialogLoader_MusicBtnText;
    std::string SettingsDialogLoader_SoundBtnText;
    std::string SettingsDialogLoader_QuitBtnText;
    std::string SettingsDialogLoader_CloseBtnText;
    std::string Top_Title1Text;
    std::string Top_Title2Text_SINGLE;
    std::string AreYouSure;
    std::string SMManager_NextBtn_NextRound;
    std::string ConfirmExitLeagueDialog_DeleteQuitBtnText;
    std::string MsgDialog_QuitGame;
    std::string EndmatchDialog_TitleText;
    std::string EndmatchDialog_WinnerText;
    std::string EndmatchDialog_DrawText;
    std::string EndmatchDialog_QuitText;
    std::string EndmatchDialog_CoinText;
    std::string SettingsDialogLoader_LanguageBtnText;
    std::string SettingsDialogLoader_PrivacyBtnText;
    std::string SettingsDialogLoader_SwitchOnText;
    std::string SettingsDialogLoader_SwitchOffText;
    std::string ConfirmDialog_YesBtnText;
    std::string ConfirmDialog_NoBtnText;
    std::string RRScheduleSM_RoundText;
    std::string Table_PosText;
    std::string Table_TeamText;
    std::string Table_WonText;
    std::string Table_DrawnText;
    std::string Table_LostText;
    std::string Table_ForText;
    std::string Table_AgainstText;
    std::string Table_GoalDiffText;
    std::string Table_PointsText;
    std::string EndmatchDialog_GoalsText;
    std::string EndmatchDialog_SavedText;
    std::string EndmatchDialog_MissedText;
    std::string ReplayLoader_ReplayBtnText;
    std::string ReplayLoader_MarkText;
    std::string Score_Separator;

    // The usual names of teams and tournaments in this language, by their
    // data id ("GER" -> "Deutschland"); a name not listed reads as the data's.
    std::map<std::string, std::string, std::less<>> TeamNames;
    std::map<std::string, std::string, std::less<>> LeagueNames;

    struct Property {
        std::string_view name;
        std::string Language::*text;
    };
    static constexpr size_t PROPERTY_COUNT = 102;
    // Every text with its member name, in file order.
    [[nodiscard]] static const std::array<Property, PROPERTY_COUNT>& Properties();

    // Fills the texts from a language file's object; missing members stay
    // empty, extra ones are ignored, a member that is not a string is skipped
    // (logged), and so is a name in "TeamNames" or "LeagueNames" that is not. Throws nlohmann::json::exception when `json` is no object.
    static Language FromJson(const nlohmann::json& json);

    // The name of a team or tournament in this language: its listed name, else `dataName`.
    [[nodiscard]] const std::string& TeamName(std::string_view id, const std::string& dataName) const;
    [[nodiscard]] const std::string& LeagueName(std::string_view id, const std::string& dataName) const;

    // Replaces "{0}" in a format text with `value`.
    [[nodiscard]] static std::string Format(std::string_view text, std::string_view value);

    // A score for the screen as this language writes it: "2-1", "2:1" in
    // German, "2 x 1" in Portuguese. `spaced` keeps a space each side of the
    // separator, as a large score shows it ("2 - 1"). A file without the text
    // reads with "-".
    [[nodiscard]] std::string Score(int a, int b, bool spaced = false) const;
    // The separator alone, without its spaces (between two score boxes).
    [[nodiscard]] std::string ScoreSeparator() const;
};
