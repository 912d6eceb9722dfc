/*
 * Gives the shared screen state its start values; Play_GuideType begins at 0, which equals
 * GuideTypeSwap and not GuideTypeNone.
 */
#include "ScreenState.h"

int Play_LevelID = 0;
int DefaultShow_LevelID = 0;
int Play_GuideType = 0;
int ControlRateAppear = 0;
int Count_RebornTimes = 0;
bool Show_LevelSelectLayer = false;
int Show_LevelSelectChapter = 0;
bool PlayWithNoEnergy = false;
bool NeedPlayDailyRewardPost = false;
int ControlPauseInterstitial = 0;
int ControlOverInterstitial = 0;
UIWaitingLayer* uiWaitingLayer = nullptr;
UIGameLayer* uiGameLayer = nullptr;
