#pragma once

#include "game/Prelude.h"

/// A place for desktop-only debug keys; it has none at present.
class PCDebugInput final : public Component {};
