// The neighbouring services that start-up, the home screen, the map and the dialogs build on: the
// display toolkit, the resource loaders, the host bridge, the updater, the game data and the screen
// state shared with the level scene. Gathered here so that the screens include one header.
#pragma once

#include "Common/Bridge/ADCall.h"
#include "Common/Bridge/PlatformInterface.h"
#include "Common/Bridge/QJStatistics.h"
#include "Common/Bridge/SystemFeature.h"
#include "Common/Bridge/ZollyIapManager.h"
#include "Common/Notification/NotificationCenter.h"
#include "Common/Resource/AutoResourceLoader.h"
#include "Common/Resource/ResourceCache.h"
#include "Common/Resource/SpriteFactory.h"
#include "Common/Update/UpdateCtrl.h"
#include "DevelopmentKit/ElasticSprite.h"
#include "DevelopmentKit/GameEffects.h"
#include "DevelopmentKit/KVZButton.h"
#include "DevelopmentKit/LayerOrder.h"
#include "DevelopmentKit/StatisticsLayer.h"
#include "DevelopmentKit/SwallowTouchLayer.h"
#include "DevelopmentKit/UIEdit.h"
#include "DevelopmentKit/VisibleRect.h"
#include "DevelopmentKit/VoiceControl.h"
#include "GameData/DataGame.h"
#include "GameData/DataSave.h"
#include "ScreenState.h"
#include "ZollyMatchCommon.h"
