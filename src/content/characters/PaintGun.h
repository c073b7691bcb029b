#pragma once

#include "engine/render/Mesh.h"
#include "game/Prelude.h"

namespace Content::PaintGun {

/// A chunky toy paint blaster: a rounded body, a bubble tank of paint on top, a fat nozzle and a grip. Its barrel
/// points along +Z and its grip hangs below the origin, where a hand holds it.
const MeshPtr& Mesh();

/// The muzzle's place on the mesh.
inline constexpr Vec3 MuzzleOffset{0, 0.07F, 0.36F};

/// The gun as the hunter sees it in first person, below the camera target `eyes`: "GunView" carries an animator with
/// the states "Idle" (a slow sway) and the trigger "Shoot" (a kick back), and the child "Muzzle" marks where paint
/// leaves it.
SceneObject& AddFirstPersonView(SceneObject& eyes);

/// The gun in a hand: a child of the bone `hand`, pointing ahead when the forearm is held out level.
SceneObject& AddToHand(SceneObject& hand);

} // namespace Content::PaintGun
