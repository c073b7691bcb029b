#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"

// The game is the engine's one client and speaks its words unqualified, in every one of its namespaces.
using namespace Engine;
