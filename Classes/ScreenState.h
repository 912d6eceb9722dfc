#pragma once
// Process-wide screen state: how the screens hand the level, the map position, the tutorial step
// and a few one-shot flags to each other. Main thread only.

class UIGameLayer;
class UIWaitingLayer;

// The level being played or about to be played.
extern int Play_LevelID;
// The level the map scrolls to when it opens; 0 means the highest unlocked level.
extern int DefaultShow_LevelID;
// The tutorial step running in the level.
extern int Play_GuideType;
// Wins counted towards the rate prompt.
extern int ControlRateAppear;
// Continue offers used in the current attempt at a level.
extern int Count_RebornTimes;
// Set when a level is started from the level-start dialog; nothing reads it.
extern bool Show_LevelSelectLayer;
// The chapter whose level grid the map opens.
extern int Show_LevelSelectChapter;
// The map should open the energy shop when it starts.
extern bool PlayWithNoEnergy;
// The map should open the daily check-in when it starts.
extern bool NeedPlayDailyRewardPost;
// Pause dialogs opened, and level-complete and level-failed dialogs opened.
extern int ControlPauseInterstitial;
extern int ControlOverInterstitial;
// The modal waiting layer while a store request runs (not owned).
extern UIWaitingLayer* uiWaitingLayer;
// The heads-up display of the level on screen (not owned).
extern UIGameLayer* uiGameLayer;

// Values of Play_GuideType.
enum GuideTypeEnum
{
    GuideTypeNone = -1,
    GuideTypeSwap = 0,
    GuideTypeTap = 1,
};
