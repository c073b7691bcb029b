/*
 * Listens to the character controller's hits while enabled and turns each accepted one into an
 * impulse along the horizontal part of the move direction.
 */
#include "game/halvorn/BasicRigidBodyPush.h"

#include "engine/physics/RigidBody.h"

void BasicRigidBodyPush::OnEnable() {
    if (CharacterController* controller = Object().Get<CharacterController>())
        KeepWhileEnabled(controller->OnHit.Subscribe(*this, &BasicRigidBodyPush::Push));
}

void BasicRigidBodyPush::Push(const CharacterHit& hit) {
    if (!canPush || !hit.collider)
        return;
    SceneObject& object = hit.collider->Object();
    RigidBody* body = object.Get<RigidBody>();
    if (!body || body->isKinematic || !pushLayers.Contains(object.GetLayer()))
        return;
    // The character stands on it.
    if (hit.moveDirection.y < StandingOnDot)
        return;
    // The flattened direction is not normalized again, so a sloping move shoves less than a level
    // one.
    body->AddImpulse(Vec3{hit.moveDirection.x, 0, hit.moveDirection.z} * strength);
}
