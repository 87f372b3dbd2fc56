/*
 * Holds the keys under which texts are looked up, so that a misspelt constant fails to compile
 * instead of showing "[ERROR KEY ...]" on screen. All repeats the 97 single keys as a list that
 * code can walk; nothing ties the two together, so a new key has to be entered in both. With the
 * header row, 97 keys at one row each fill the sheet's range A1:C98, so a further key also needs a
 * larger range in LocalizationFiles and LocalizationReader. The patterns near the end give the
 * numbered keys their form.
 */
#pragma once

#include <array>
#include <string_view>

namespace Localization {

// The keys of the texts the game shows. The designers' import refuses a translation sheet that lacks
// any of them (or its text in a language), so code that shows a new text adds its key here.
class LocalizationKeys {
public:
    // The string is what the sheet and the tables hold in their key column; the constant's name
    // matters only to C++ code. Renaming the constant is a matter for the compiler, but changing
    // the string must go together with the sheet and its tables.
    static constexpr std::string_view GameplayLevel = "gameplayLevel";
    static constexpr std::string_view GameplayCoins = "gameplayCoins";
    static constexpr std::string_view LoadingText = "loadingText";
    // A key has one text per language, so all places that ask for the same button key show the
    // same words. A button that needs other words needs a key of its own.
    static constexpr std::string_view ButtonPlay = "buttonPlay";
    static constexpr std::string_view ButtonContinue = "buttonContinue";
    static constexpr std::string_view ButtonRestart = "buttonRestart";
    static constexpr std::string_view ButtonHome = "buttonHome";
    static constexpr std::string_view ButtonOk = "buttonOk";
    static constexpr std::string_view ButtonClose = "buttonClose";
    static constexpr std::string_view ButtonYes = "buttonYes";
    static constexpr std::string_view ButtonNo = "buttonNo";
    static constexpr std::string_view ButtonLater = "buttonLater";
    static constexpr std::string_view ButtonClaim = "buttonClaim";
    // The shared start of these names only groups them for the reader. Lookups take the whole
    // string, so no key is found through its prefix.
    static constexpr std::string_view WinWindowTitle = "winWindowTitle";
    static constexpr std::string_view WinWindowNextLevel = "winWindowNextLevel";
    static constexpr std::string_view WinWindowLastLevel = "winWindowLastLevel";
    // Each key is looked up by itself: when one of these has no text, only that one turns into the
    // "[ERROR KEY ...]" marker and the others still show.
    static constexpr std::string_view FailedWindowTitle = "failedWindowTitle";
    static constexpr std::string_view FailedWindowOutOfCellDesc = "failedWindowOutOfCellDesc";
    static constexpr std::string_view FailedWindowOutOfTimeDesc = "failedWindowOutOfTimeDesc";
    static constexpr std::string_view FailedWindowContinueText = "failedWindowContinueText";
    static constexpr std::string_view ExtraCellWindowTitle = "extraCellWindowTitle";
    static constexpr std::string_view ExtraCellWindowText = "extraCellWindowText";
    static constexpr std::string_view NewItemsWindowTitle = "newItemsWindowTitle";
    static constexpr std::string_view PauseWindowTitle = "pauseWindowTitle";
    static constexpr std::string_view SettingsWindowTitle = "settingsWindowTitle";
    static constexpr std::string_view SettingsSound = "settingsSound";
    static constexpr std::string_view SettingsMusic = "settingsMusic";
    static constexpr std::string_view SettingsVibration = "settingsVibration";
    static constexpr std::string_view SettingsLanguage = "settingsLanguage";
    static constexpr std::string_view LangWindowTitle = "langWindowTitle";
    // These two are keys of texts, not names of tables. A table is chosen by "English" or
    // "Russian" from Languages::Names, while "languageEnglish" is looked up inside whichever table
    // is loaded and so has a text in both language columns. Adding a name to Languages does not
    // add a key here.
    static constexpr std::string_view LanguageEnglish = "languageEnglish";
    static constexpr std::string_view LanguageRussian = "languageRussian";
    // Numbered, but without a pattern below, so code names these two constants directly. The
    // underscore and number are part of the key.
    static constexpr std::string_view TutorialWindowTitle_1 = "tutorialWindowTitle_1";
    static constexpr std::string_view TutorialWindowTitle_2 = "tutorialWindowTitle_2";
    static constexpr std::string_view TutorialMainText = "tutorialMainText";
    static constexpr std::string_view TutorialUndoText = "tutorialUndoText";
    static constexpr std::string_view TutorialHintText = "tutorialHintText";
    static constexpr std::string_view TutorialShuffleText = "tutorialShuffleText";
    static constexpr std::string_view TutorialHowToPlayText = "tutorialHowToPlayText";
    static constexpr std::string_view BoosterUndo = "boosterUndo";
    static constexpr std::string_view BoosterHint = "boosterHint";
    static constexpr std::string_view BoosterShuffle = "boosterShuffle";
    // Here the underscore is followed by a word instead of a number. Title and text are separate
    // keys, and both need a translation in each language.
    static constexpr std::string_view ErrorWindowTitle_NoInet = "errorWindowTitle_NoInet";
    static constexpr std::string_view ErrorWindowText_NoInet = "errorWindowText_NoInet";
    static constexpr std::string_view ErrorWindowTitle_NoVideo = "errorWindowTitle_NoVideo";
    static constexpr std::string_view ErrorWindowText_NoVideo = "errorWindowText_NoVideo";
    static constexpr std::string_view DailyRewardWindowTitle = "dailyRewardWindowTitle";
    static constexpr std::string_view DailyRewardWindowDay = "dailyRewardWindowDay";
    static constexpr std::string_view AchievementWindowTitle = "achievementWindowTitle";
    // This key and the next start with "achieve", not "achievement" like their neighbours. The
    // spelling is part of the key and has to be the same in the sheet.
    static constexpr std::string_view AchieveButtonProgress = "achieveButtonProgress";
    static constexpr std::string_view AchieveButtonGet = "achieveButtonGet";
    // Titles and descriptions come in pairs numbered from 1 to 9 without gaps. These strings must
    // keep the form of AchievementTitlePattern and AchievementDescPattern, because a key built
    // from a number is compared with the table's text and not with these constants, so the
    // compiler can't notice a difference.
    static constexpr std::string_view AchievementTitle_1 = "achievementTitle_1";
    static constexpr std::string_view AchievementDesc_1 = "achievementDesc_1";
    static constexpr std::string_view AchievementTitle_2 = "achievementTitle_2";
    static constexpr std::string_view AchievementDesc_2 = "achievementDesc_2";
    static constexpr std::string_view AchievementTitle_3 = "achievementTitle_3";
    static constexpr std::string_view AchievementDesc_3 = "achievementDesc_3";
    static constexpr std::string_view AchievementTitle_4 = "achievementTitle_4";
    static constexpr std::string_view AchievementDesc_4 = "achievementDesc_4";
    static constexpr std::string_view AchievementTitle_5 = "achievementTitle_5";
    static constexpr std::string_view AchievementDesc_5 = "achievementDesc_5";
    static constexpr std::string_view AchievementTitle_6 = "achievementTitle_6";
    static constexpr std::string_view AchievementDesc_6 = "achievementDesc_6";
    static constexpr std::string_view AchievementTitle_7 = "achievementTitle_7";
    static constexpr std::string_view AchievementDesc_7 = "achievementDesc_7";
    static constexpr std::string_view AchievementTitle_8 = "achievementTitle_8";
    static constexpr std::string_view AchievementDesc_8 = "achievementDesc_8";
    // The last pair. A tenth would add two keys, making 99, and with the header row the sheet
    // would need 100 rows instead of 98.
    static constexpr std::string_view AchievementTitle_9 = "achievementTitle_9";
    static constexpr std::string_view AchievementDesc_9 = "achievementDesc_9";
    static constexpr std::string_view PiggyBankWindowTitle = "piggyBankWindowTitle";
    static constexpr std::string_view PiggyBankWindowText = "piggyBankWindowText";
    static constexpr std::string_view PiggyBankWindowBreak = "piggyBankWindowBreak";
    static constexpr std::string_view StarsRewardWindowTitle = "starsRewardWindowTitle";
    static constexpr std::string_view ShopWindowTitle = "shopWindowTitle";
    // "shopTabCoins" and "shopWindowCoins" are different keys despite the common ending, so their
    // translations can differ and a change to one leaves the other as it is.
    static constexpr std::string_view ShopTabCoins = "shopTabCoins";
    static constexpr std::string_view ShopTabBoosters = "shopTabBoosters";
    static constexpr std::string_view ShopWindowCoins = "shopWindowCoins";
    static constexpr std::string_view ShopWindowFree = "shopWindowFree";
    static constexpr std::string_view ShopWindowNoAds = "shopWindowNoAds";
    static constexpr std::string_view FreeCoinsWindowTitle = "freeCoinsWindowTitle";
    static constexpr std::string_view FreeCoinsWindowText = "freeCoinsWindowText";
    static constexpr std::string_view FreeCoinsWindowButton = "freeCoinsWindowButton";
    static constexpr std::string_view RateUsWindowTitle = "rateUsWindowTitle";
    static constexpr std::string_view RateUsWindowText = "rateUsWindowText";
    static constexpr std::string_view RateUsWindowButton = "rateUsWindowButton";
    // Nothing in the code links a title with the text of the same window; each is an entry of its
    // own in All, so a window that gains or loses one of them needs that entry changed too.
    static constexpr std::string_view ExitGameWindowTitle = "exitGameWindowTitle";
    static constexpr std::string_view ExitGameWindowText = "exitGameWindowText";
    static constexpr std::string_view MoreGamesWindowTitle = "moreGamesWindowTitle";
    static constexpr std::string_view MoreGamesWindowText = "moreGamesWindowText";
    static constexpr std::string_view NewModeWindowTitle = "newModeWindowTitle";
    static constexpr std::string_view NewModeWindowText = "newModeWindowText";
    // Numbered from 1 to 3 in the form of DailyNotifPattern. A fourth needs its own constant, its
    // entry in All and its row in the sheet; the pattern alone adds none of these.
    static constexpr std::string_view DailyNotif_1 = "dailyNotif_1";
    static constexpr std::string_view DailyNotif_2 = "dailyNotif_2";
    static constexpr std::string_view DailyNotif_3 = "dailyNotif_3";
    // Numbered like the daily ones but without a pattern, so these are reached through their
    // constants.
    static constexpr std::string_view ReminderNotif_1 = "reminderNotif_1";
    static constexpr std::string_view ReminderNotif_2 = "reminderNotif_2";
    // Carries no number, so DailyNotifPattern can't produce it.
    static constexpr std::string_view DailyRewardNotif = "dailyRewardNotif";

    // Keys made from a number: achievementTitle_3, dailyNotif_1.
    static constexpr std::string_view AchievementTitlePattern = "achievementTitle_{0}";
    // The number 4 gives "achievementDesc_4". A number outside 1 to 9 gives a string that is not
    // in All, so the import does not require it, and a lookup returns "[ERROR KEY
    // achievementDesc_10]" for 10 if the table has no such row.
    static constexpr std::string_view AchievementDescPattern = "achievementDesc_{0}";
    // Covers 1 to 3. Like the other patterns it stays out of All, since "dailyNotif_{0}" itself is
    // no key and the import would demand a row for it.
    static constexpr std::string_view DailyNotifPattern = "dailyNotif_{0}";

    // The element type and the size are deduced from the list, so there is no count to update when
    // a key is added. Each entry has to be a std::string_view constant declared above this line: a
    // bare string literal among them would break the deduction, and a later constant is not yet
    // known here. A key left out still compiles and can still be looked up, but the import would
    // then accept a sheet without it. The order follows the declarations, which makes the two
    // lists easy to compare.
    static constexpr std::array All{GameplayLevel,
                                    GameplayCoins,
                                    LoadingText,
                                    ButtonPlay,
                                    ButtonContinue,
                                    ButtonRestart,
                                    ButtonHome,
                                    ButtonOk,
                                    ButtonClose,
                                    ButtonYes,
                                    ButtonNo,
                                    ButtonLater,
                                    ButtonClaim,
                                    WinWindowTitle,
                                    WinWindowNextLevel,
                                    WinWindowLastLevel,
                                    FailedWindowTitle,
                                    FailedWindowOutOfCellDesc,
                                    FailedWindowOutOfTimeDesc,
                                    FailedWindowContinueText,
                                    ExtraCellWindowTitle,
                                    ExtraCellWindowText,
                                    NewItemsWindowTitle,
                                    PauseWindowTitle,
                                    SettingsWindowTitle,
                                    SettingsSound,
                                    SettingsMusic,
                                    SettingsVibration,
                                    SettingsLanguage,
                                    LangWindowTitle,
                                    LanguageEnglish,
                                    LanguageRussian,
                                    TutorialWindowTitle_1,
                                    TutorialWindowTitle_2,
                                    TutorialMainText,
                                    TutorialUndoText,
                                    TutorialHintText,
                                    TutorialShuffleText,
                                    TutorialHowToPlayText,
                                    BoosterUndo,
                                    BoosterHint,
                                    BoosterShuffle,
                                    ErrorWindowTitle_NoInet,
                                    ErrorWindowText_NoInet,
                                    ErrorWindowTitle_NoVideo,
                                    ErrorWindowText_NoVideo,
                                    DailyRewardWindowTitle,
                                    DailyRewardWindowDay,
                                    AchievementWindowTitle,
                                    AchieveButtonProgress,
                                    AchieveButtonGet,
                                    AchievementTitle_1,
                                    AchievementDesc_1,
                                    AchievementTitle_2,
                                    AchievementDesc_2,
                                    AchievementTitle_3,
                                    AchievementDesc_3,
                                    AchievementTitle_4,
                                    AchievementDesc_4,
                                    AchievementTitle_5,
                                    AchievementDesc_5,
                                    AchievementTitle_6,
                                    AchievementDesc_6,
                                    AchievementTitle_7,
                                    AchievementDesc_7,
                                    AchievementTitle_8,
                                    AchievementDesc_8,
                                    AchievementTitle_9,
                                    AchievementDesc_9,
                                    PiggyBankWindowTitle,
                                    PiggyBankWindowText,
                                    PiggyBankWindowBreak,
                                    StarsRewardWindowTitle,
                                    ShopWindowTitle,
                                    ShopTabCoins,
                                    ShopTabBoosters,
                                    ShopWindowCoins,
                                    ShopWindowFree,
                                    ShopWindowNoAds,
                                    FreeCoinsWindowTitle,
                                    FreeCoinsWindowText,
                                    FreeCoinsWindowButton,
                                    RateUsWindowTitle,
                                    RateUsWindowText,
                                    RateUsWindowButton,
                                    ExitGameWindowTitle,
                                    ExitGameWindowText,
                                    MoreGamesWindowTitle,
                                    MoreGamesWindowText,
                                    NewModeWindowTitle,
                                    NewModeWindowText,
                                    DailyNotif_1,
                                    DailyNotif_2,
                                    DailyNotif_3,
                                    ReminderNotif_1,
                                    ReminderNotif_2,
                                    DailyRewardNotif};
};

} // namespace Localization
