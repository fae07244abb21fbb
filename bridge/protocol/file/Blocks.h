#pragma once

// Every block class of the configuration file.

#include "file/AudioLevelBlocks.h"
#include "file/ColorBlock.h"
#include "file/ConfigurationBlock.h"
#include "file/FileSignatureBlock.h"
#include "file/KeypanelBlocks.h"
#include "file/KeypanelSettingsBlocks.h"
#include "file/ListBlocks.h"
#include "file/NameBlocks.h"
#include "file/PanelBlocks.h"
#include "file/PortAllocationBlocks.h"
#include "file/PortBlocks.h"
#include "file/ResourceBlocks.h"
#include "file/SmallBlocks.h"
#include "file/SystemColorBlocks.h"
#include "file/UnknownBlock.h"
