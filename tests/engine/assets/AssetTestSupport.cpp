/*
 * Registers TestProbe, so that templates can create it by name.
 */
#include "AssetTestSupport.h"

#include "engine/core/ComponentRegistry.h"

BRICKMOOR_REGISTER_COMPONENT(TestProbe);
