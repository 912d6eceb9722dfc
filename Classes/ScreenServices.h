// The neighbouring services that start-up, the home screen, the map and the dialogs build on: the
// display toolkit, the resource loaders, the host bridge, the updater, the game data and the screen
// state shared with the level scene. Gathered here so that the screens include one header.
#pragma once

#include "Common/Bridge/ADCall.h"
#include "Common/Bridge/PaymentStubs.h"
#include "Common/Bridge/QJStatistics.h"
#include "Common/Bridge/SystemFeature.h"
#include "Common/Bridge/VideoAds.h"
#include "Common/Notification/NotificationCenter.h"
#include "Common/Update/UpdateCtrl.h"
#include "DevelopmentKit/Layer/LayerOrderCtrl.h"
#include "DevelopmentKit/Layer/StatisticsLayer.h"
#include "DevelopmentKit/Resource/AutoResourceLoader.h"
#include "DevelopmentKit/Resource/ResourceCache.h"
#include "DevelopmentKit/Resource/SpriteFactory.h"
#include "DevelopmentKit/Sound/VoiceControl.h"
#include "DevelopmentKit/Sprite-Layer/GameEffects.h"
#include "DevelopmentKit/Sprite-Layer/NodeHelpers.h"
#include "DevelopmentKit/Sprite-Layer/VisibleRect.h"
#include "DevelopmentKit/UIEdit/UIEdit.h"
#include "DevelopmentKit/Widget/KVZButton.h"
#include "GameData/DataGame.h"
#include "GameData/DataSave.h"
#include "Placements.h"
#include "ScreenState.h"
#include "ZollyMatchCommon.h"
