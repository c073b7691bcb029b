/*
 * Checks ray casts, sphere casts and overlap tests against colliders placed so that the expected
 * distances can be worked out by hand. Place makes a solid, DistanceAlong reduces a ray to one
 * number, and Wall and Cube supply meshes whose winding decides which side can be hit. No test
 * steps the app, so a collider has to answer queries as soon as it is added, moved, scaled, or
 * switched on or off. Tests that try several shapes side by side set them 10 m apart in x, to keep
 * each ray to its own target.
 */
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "support/engine/Matchers.h"
#include "support/engine/TestApp.h"

namespace Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr float Millimetres5 = 0.005F;

/// A square of side 2 in the XY plane at z = 0, facing -Z, whose texture coordinates run from (0, 0) to (1, 1).
MeshPtr Wall() {
    auto mesh = std::make_shared<Mesh>();
    mesh->positions = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    // Each corner has u = (x + 1) / 2 and v = (y + 1) / 2, so a hit at local (-0.5, 0.5) has to
    // interpolate to (0.25, 0.75).
    mesh->uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // (p1 - p0) x (p2 - p0) points along -Z for both.
    mesh->indices = {0, 2, 1, 0, 3, 2};
    return mesh;
}

/// A closed cube of triangles with sides of 2, facing outward.
MeshPtr Cube() {
    auto mesh = std::make_shared<Mesh>();
    // The bits of `i` pick the corner: 4 for x, 2 for y, 1 for z. Corner 5 is thus (1, -1, 1), and
    // the indices below depend on this numbering.
    for (int i = 0; i < 8; ++i)
        mesh->positions.push_back({i & 4 ? 1 : -1, i & 2 ? 1 : -1, i & 1 ? 1 : -1});
    // Two triangles a face, in the order -X, +X, -Y, +Y, -Z, +Z. The winding makes the cross
    // product point outward: for 0, 1, 3 it is (0, 0, 2) x (0, 2, 2) = (-4, 0, 0).
    mesh->indices = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                     2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
    return mesh;
}

// The extra arguments go on to the collider's constructor. Every object gets the name "solid",
// which the filter test expects to read back.
template <class T, class... Args>
T& Place(Vec3 position, Args&&... args) {
    SceneObject& object = SceneObject::Create("solid");
    object.SetPosition(position);
    return object.Add<T>(std::forward<Args>(args)...);
}

// A miss gives -1, which no real hit can, so a distance check fails on it and a test for a miss
// can ask for a value below 0.
float DistanceAlong(Vec3 origin, Vec3 direction) {
    const std::optional<RayHit> hit = Physics::Raycast({origin, direction}, 100);
    return hit ? hit->distance : -1;
}

TEST(PhysicsQueries, RaysMeetEachShapeWhereItsSurfaceIs) {
    TestApp app;
    Place<BoxCollider>({0, 0, 10}, Vec3{2, 2, 2});
    SceneObject& turned = Place<BoxCollider>({10, 0, 10}, Vec3{1, 1, 4}).Object();
    // The turn lays the 4 m side across the ray and leaves 1 m along it: 10 - 0.5 = 9.5. Without
    // it the hit would come at 8.
    turned.SetRotation(AngleAxis(90, Axis::Up));
    SceneObject& scaled = Place<BoxCollider>({20, 0, 10}, Vec3{1, 1, 1}, Vec3{0, 0, -0.5F}).Object();
    // The scale applies to the centre's offset as well as the size: 10 - 1.5 - 1.5 = 7. With the
    // offset left unscaled it would be 8.
    scaled.SetLocalScale({3, 3, 3});
    Place<SphereCollider>({30, 0, 10}, 1.0F);
    Place<CapsuleCollider>({40, 0, 10}, Capsule{.height = 4, .radius = 0.5F});
    // The last argument picks the axis, here Z. Height includes the caps, so the near end lies at
    // 10 - 2 = 8.
    Place<CapsuleCollider>({50, 0, 10}, Capsule{.height = 4, .radius = 0.5F}, 2);
    Place<MeshCollider>({60, 0, 10}, Wall());
    // The hull of a flat square has no volume, yet a ray must still meet it at its plane.
    Place<MeshCollider>({70, 0, 10}, Wall(), MeshCollider::Form::Convex);

    // The off-centre ray passes 0.6 from the middle of a sphere of radius 1, where the surface is
    // sqrt(1 - 0.36) = 0.8 in front of the centre.
    const struct {
        const char* shape;
        Vec3 origin;
        Vec3 direction;
        float distance;
    } cases[] = {
        {"box face", {0, 0, 0}, Axis::Forward, 9},
        {"box near its edge", {0.95F, -0.95F, 0}, Axis::Forward, 9},
        {"box from above", {0, 5, 10}, Axis::Down, 4},
        {"turned box, long side across", {10, 0, 0}, Axis::Forward, 9.5F},
        {"scaled box with a scaled centre", {20, 0, 0}, Axis::Forward, 7},
        {"sphere", {30, 0, 0}, Axis::Forward, 9},
        {"sphere off centre", {30.6F, 0, 0}, Axis::Forward, 10 - 0.8F},
        {"upright capsule's side", {40, 0, 0}, Axis::Forward, 9.5F},
        {"upright capsule's cap", {40, 10, 10}, Axis::Down, 8},
        {"lying capsule's cap", {50, 0, 0}, Axis::Forward, 8},
        {"mesh", {60.3F, 0.2F, 0}, Axis::Forward, 10},
        {"convex mesh", {70.3F, 0.2F, 0}, Axis::Forward, 10},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(DistanceAlong(c.origin, c.direction), c.distance, Millimetres5) << c.shape;
}

TEST(PhysicsQueries, AMeshHitCarriesItsTriangleAndTextureCoordinate) {
    TestApp app;
    SceneObject& wall = Place<MeshCollider>({0, 0, 5}, Wall()).Object();
    wall.SetLocalScale({2, 1, 1});

    // Scaled to 4 wide: x = 1 is three eighths of the way across, in the upper-left triangle (0, 2, 3) at y = 0.5.
    const std::optional<RayHit> upper = Physics::Raycast({{-1, 0.5F, 0}, Axis::Forward}, 10);
    ASSERT_TRUE(upper);
    // The index counts triangles, not entries of the index list: 1 is the second triple, 0, 3, 2.
    EXPECT_EQ(upper->triangleIndex, 1);
    // World x = -1 is local -0.5 under the scale of 2, so u = 0.25; y is unscaled, so v = (0.5 +
    // 1) / 2 = 0.75.
    EXPECT_THAT(upper->textureCoord, IsNear(Vec2{0.25F, 0.75F}, 1e-4F));
    EXPECT_THAT(upper->normal, IsNear(-Axis::Forward, 1e-4F));
    EXPECT_THAT(upper->point, IsNear(Vec3{-1, 0.5F, 5}, 1e-4F));

    const std::optional<RayHit> lower = Physics::Raycast({{1, -0.5F, 0}, Axis::Forward}, 10);
    ASSERT_TRUE(lower);
    EXPECT_EQ(lower->triangleIndex, 0);
    EXPECT_THAT(lower->textureCoord, IsNear(Vec2{0.75F, 0.25F}, 1e-4F));
    EXPECT_EQ(&lower->Object(), &wall);

    Place<BoxCollider>({0, 0, 20});
    // Starts beyond the wall at z = 5 and in front of the box.
    const std::optional<RayHit> box = Physics::Raycast({{0, 0, 19}, Axis::Forward}, 10);
    ASSERT_TRUE(box);
    // -1 is what tells other shapes from meshes; the zero texture coordinate can't, since it is
    // also a real corner of the wall.
    EXPECT_EQ(box->triangleIndex, -1);
    EXPECT_EQ(box->textureCoord, Vec2{});
}

TEST(PhysicsQueries, ARayPassesWhatItStartsInAndTheBackOfAMesh) {
    TestApp app;
    Place<BoxCollider>({0, 0, 0}, Vec3{2, 2, 2});
    Place<SphereCollider>({10, 0, 0}, 1.0F);
    Place<CapsuleCollider>({20, 0, 0}, Capsule{.height = 2, .radius = 0.5F});
    Place<MeshCollider>({30, 0, 0}, Cube(), MeshCollider::Form::Convex);
    Place<MeshCollider>({40, 0, 0}, Wall());
    Place<MeshCollider>({50, 0, 0}, Cube());
    for (const float x : {0.0F, 10.0F, 20.0F, 30.0F, 40.0F, 50.0F})
        Place<BoxCollider>({x, 0, 5});

    // Many starts, since a convex cast from inside a round shape would hit some of the time.
    for (const float x : {0.0F, 10.0F, 20.0F, 30.0F, 40.0F, 50.0F})
        for (int i = 0; i < 20; ++i) {
            const int column = i % 5;
            const int row = i / 5;
            // The starts spread over a few centimetres in x and y and up to 0.19 m in z, inside
            // even the narrowest shape. For the flat wall the first lies exactly on its plane and
            // the others behind it. Each ray must go on to the box whose near face is at z = 4.5.
            const Vec3 origin{x + 0.02F * float(column) - 0.04F, 0.03F * float(row) - 0.05F, 0.01F * float(i)};
            EXPECT_NEAR(DistanceAlong(origin, Axis::Forward), 4.5F - origin.z, Millimetres5) << origin.x;
        }
    // The back of the flat wall faces +Z, so a ray from behind goes through.
    EXPECT_NEAR(DistanceAlong({40, 0, 10}, -Axis::Forward), 4.5F, Millimetres5);
    // From the front the wall does stop the ray, after 3 m, well before the box 7.5 m away.
    EXPECT_NEAR(DistanceAlong({40, 0, -3}, Axis::Forward), 3, Millimetres5);
}

TEST(PhysicsQueries, TheFilterChoosesLayersAndTriggers) {
    TestApp app;
    BoxCollider& hidden = Place<BoxCollider>({0, 0, 2});
    hidden.Object().SetLayer(Layer::IgnoreRaycast);
    BoxCollider& trigger = Place<BoxCollider>({0, 0, 4});
    trigger.isTrigger = true;
    BoxCollider& off = Place<BoxCollider>({0, 0, 6});
    off.SetEnabled(false);
    SceneObject& character = SceneObject::Create("character");
    character.SetPosition({0, 0, 8});
    character.Add<CharacterController>();

    const Ray ray{{}, Axis::Forward};
    // The boxes share one name, so the one on the IgnoreRaycast layer is told apart by its layer.
    const auto objects = [](const std::vector<RayHit>& hits) {
        std::vector<std::string> names;
        names.reserve(hits.size());
        for (const RayHit& hit : hits)
            names.push_back(hit.Object().GetLayer() == Layer::IgnoreRaycast ? "hidden" : hit.Object().Name());
        return names;
    };
    // By default a query leaves out the IgnoreRaycast layer but reports triggers. The disabled box
    // is missing from all three lists, even with every layer allowed.
    EXPECT_THAT(objects(Physics::RaycastAll(ray, 20)), ElementsAre("solid", "character"));
    EXPECT_THAT(objects(Physics::RaycastAll(ray, 20, {.triggers = Triggers::Ignore})), ElementsAre("character"));
    EXPECT_THAT(objects(Physics::RaycastAll(ray, 20, {.layers = LayerMask::All()})),
                ElementsAre("hidden", "solid", "character"));
    // The controller is hit like any other collider, 0.5 m in front of its centre at z = 8.
    EXPECT_NEAR(Physics::Raycast(ray, 20, {.triggers = Triggers::Ignore})->distance, 7.5F, Millimetres5);

    off.SetEnabled(true);
    EXPECT_NEAR(Physics::Raycast(ray, 20, {.triggers = Triggers::Ignore})->distance, 5.5F, Millimetres5);
    character.Get<CharacterController>()->SetEnabled(false);
    // Turning off the component or its whole object has the same effect on queries. The other two
    // boxes are already excluded, one by layer and one as a trigger.
    off.Object().SetActive(false);
    EXPECT_THAT(Physics::RaycastAll(ray, 20, {.triggers = Triggers::Ignore}), IsEmpty());
}

TEST(PhysicsQueries, AllHitsGiveTheNearestOnEachColliderInOrder) {
    TestApp app;
    // Two sheets of one mesh, both facing the ray: only the nearer counts.
    const MeshPtr wall = Wall();
    auto slab = std::make_shared<Mesh>(*wall);
    // Reads from `wall` while appending to `slab`, because growing the vector being looped over
    // would invalidate the loop's iterators.
    for (const Vec3& p : wall->positions)
        slab->positions.push_back(p + Vec3{0, 0, 1});
    // The second sheet's corners follow the first four, so 0, 2, 1 becomes 4, 6, 5.
    for (const std::uint32_t i : wall->indices)
        slab->indices.push_back(i + 4);
    slab->uvs.insert(slab->uvs.end(), wall->uvs.begin(), wall->uvs.end());
    Place<MeshCollider>({0, 0, 3}, slab);
    Place<SphereCollider>({0, 0, 8}, 1.0F);
    // Nearest of the three but made last, so the order of the hits has to come from distance, not
    // creation.
    Place<BoxCollider>({0, 0, 1.5F});

    const std::vector<RayHit> hits = Physics::RaycastAll({{}, Axis::Forward}, Infinity);
    ASSERT_EQ(hits.size(), 3U);
    EXPECT_NEAR(hits[0].distance, 1, Millimetres5);
    EXPECT_NEAR(hits[1].distance, 3, Millimetres5);
    EXPECT_NEAR(hits[2].distance, 7, Millimetres5);
    EXPECT_FALSE(Physics::Raycast({{}, Axis::Forward}, 0.9F));
}

TEST(PhysicsQueries, CastsWithoutLengthDirectionOrNumbersHitNothing) {
    TestApp app;
    Place<BoxCollider>({0, 0, 3}, Vec3{2});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Shows that the box is there to be hit and that an endless ray is valid, so the misses below
    // come from their bad values.
    EXPECT_TRUE(Physics::Raycast({{}, Axis::Forward}, Infinity));
    EXPECT_FALSE(Physics::Raycast({{}, Axis::Forward}, 0));
    EXPECT_FALSE(Physics::Raycast({{}, Axis::Forward}, -5));
    EXPECT_FALSE(Physics::Raycast({{}, Axis::Forward}, nan));
    EXPECT_FALSE(Physics::Raycast({{}, Vec3{}}, 10));
    EXPECT_FALSE(Physics::Raycast({{nan, 0, 0}, Axis::Forward}, 10));
    EXPECT_FALSE(Physics::Raycast({{}, {0, nan, 1}}, 10));
    EXPECT_THAT(Physics::RaycastAll({{}, Vec3{}}, 10), IsEmpty());
    EXPECT_FALSE(Physics::SphereCast({{}, Axis::Forward}, nan, 10));
    EXPECT_FALSE(Physics::SphereCast({{}, Axis::Forward}, 0.5F, 0));
    // The centre is inside the box, where even a tiny valid radius would report an overlap.
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 3}, nan));
    EXPECT_FALSE(Physics::CheckCapsule({0, nan, 3}, {0, 0, 3}, 1));
}

TEST(PhysicsQueries, SphereCastsAndChecksMeetShapesByTheirRadius) {
    TestApp app;
    Place<BoxCollider>({0, 0, 5}, Vec3{2});
    Place<MeshCollider>({10, 0, 5}, Wall());
    Place<BoxCollider>({20, 0, 0}, Vec3{2});

    const std::optional<RayHit> box = Physics::SphereCast({{0, 0.5F, 0}, Axis::Forward}, 0.5F, 10);
    ASSERT_TRUE(box);
    // The distance is how far the sphere's centre travels, 4 - 0.5 = 3.5, while the point lies on
    // the box's face at z = 4.
    EXPECT_NEAR(box->distance, 3.5F, Millimetres5);
    EXPECT_NEAR(box->point.z, 4, Millimetres5);
    const std::optional<RayHit> wall = Physics::SphereCast({{10, 0, 0}, Axis::Forward}, 0.5F, 10);
    ASSERT_TRUE(wall);
    EXPECT_NEAR(wall->distance, 4.5F, Millimetres5);
    EXPECT_GE(wall->triangleIndex, 0);
    // The back of the wall, and a box it starts in, are passed.
    EXPECT_FALSE(Physics::SphereCast({{10, 0, 10}, -Axis::Forward}, 0.5F, 20));
    EXPECT_FALSE(Physics::SphereCast({{20, 0, 0.5F}, Axis::Forward}, 0.5F, 20));

    // The face is 0.5 m from this centre, so radii 5 cm to either side of that tell touching from
    // missing.
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 3.5F}, 0.55F));
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 3.5F}, 0.45F));
    // Unlike a cast, an overlap check does count a box that the sphere is wholly inside.
    EXPECT_TRUE(Physics::CheckSphere({20, 0, 0}, 0.1F));
    EXPECT_TRUE(Physics::CheckCapsule({-3, 0, 3.5F}, {3, 0, 3.5F}, 0.55F));
    EXPECT_FALSE(Physics::CheckCapsule({-3, 0, 3.5F}, {3, 0, 3.5F}, 0.45F));
    // The capsule pierces the wall from front to back. It overlaps though the mesh has no
    // thickness and both ends are clear of it.
    EXPECT_TRUE(Physics::CheckCapsule({10, 0, 4}, {10, 0, 6}, 0.1F));
}

TEST(PhysicsQueries, CollidersFollowTheirObjectAtOnce) {
    TestApp app;
    SceneObject& parent = SceneObject::Create("parent");
    SceneObject& child = parent.AddChild("child", {0, 0, 5});
    BoxCollider& box = child.Add<BoxCollider>(Vec3{2});
    EXPECT_NEAR(DistanceAlong({}, Axis::Forward), 4, Millimetres5);

    parent.SetPosition({0, 0, 2});
    EXPECT_NEAR(DistanceAlong({}, Axis::Forward), 6, Millimetres5);
    parent.SetLocalScale(Vec3{2});
    // The parent's scale doubles the child's offset as well as the box: the centre is at 2 + 10
    // and the near face 2 m before it.
    EXPECT_NEAR(DistanceAlong({}, Axis::Forward), 2 + 10 - 2, Millimetres5);
    EXPECT_THAT(box.WorldBounds().min, IsNear(Vec3{-2, -2, 10}, 1e-4F));
    child.SetLayer(Layer::IgnoreRaycast);
    EXPECT_LT(DistanceAlong({}, Axis::Forward), 0);
}

TEST(PhysicsQueries, BoundsAndTrianglesDescribeEachShapeInTheWorld) {
    TestApp app;
    SceneObject& inactive = SceneObject::CreateInactive("inactive");
    inactive.SetPosition({1, 2, 3});
    // Bounds have to be right even on an object that was never active: (1, 2, 3) plus the offset
    // (0, 1, 0) gives the centre.
    const SphereCollider& sphere = inactive.Add<SphereCollider>(0.5F, Vec3{0, 1, 0});
    EXPECT_THAT(sphere.WorldBounds().Center(), IsNear(Vec3{1, 3, 3}, 1e-5F));

    const CapsuleCollider& capsule = Place<CapsuleCollider>({0, 0, 0}, Capsule{.height = 3, .radius = 0.5F}, 0);
    EXPECT_THAT(capsule.WorldBounds().Size(), IsNear(Vec3{3, 1, 1}, 1e-5F));

    const MeshCollider& hull = Place<MeshCollider>({0, 0, 0}, Wall(), MeshCollider::Form::Convex);
    const BoxCollider& box = Place<BoxCollider>({0, 0, 0}, Vec3{1, 2, 3});
    // The list's type is spelled out because pointers to four different classes give the compiler
    // no common type to deduce.
    for (const Collider* collider : std::initializer_list<const Collider*>{&sphere, &capsule, &hull, &box}) {
        std::vector<Vec3> corners;
        collider->AppendTriangles(corners);
        ASSERT_FALSE(corners.empty());
        ASSERT_EQ(corners.size() % 3, 0U);
        const Bounds bounds = collider->WorldBounds();
        const Vec3 center = bounds.Center();
        const Bounds padded{bounds.min - 1e-4F, bounds.max + 1e-4F};
        for (std::size_t i = 0; i < corners.size(); i += 3) {
            for (int k = 0; k < 3; ++k)
                EXPECT_TRUE(padded.Contains(corners[i + k]));
            // Every triangle faces outward.
            const Vec3 normal = glm::cross(corners[i + 1] - corners[i], corners[i + 2] - corners[i]);
            // A triangle faces outward if its normal points away from the centre of the bounds.
            // For the flat hull that centre lies in the triangles' own plane, so the product is
            // about 0 and needs a little slack for rounding.
            EXPECT_GE(glm::dot(normal, (corners[i] + corners[i + 1] + corners[i + 2]) / 3.0F - center), -1e-5F);
        }
    }
}

TEST(PhysicsQueries, AMeshColliderTakesANewMeshAndRefusesABrokenOne) {
    TestApp app;
    // Without a mesh the collider is valid but has nothing to hit.
    MeshCollider& collider = Place<MeshCollider>({0, 0, 5});
    EXPECT_FALSE(Physics::Raycast({{}, Axis::Forward}, 10));
    collider.SetMesh(Wall());
    EXPECT_NEAR(DistanceAlong({}, Axis::Forward), 5, Millimetres5);

    auto broken = std::make_shared<Mesh>(*Wall());
    broken->name = "broken";
    // Replaces the 3 in the second triangle with an index past the four corners. The first
    // triangle stays good, yet the whole mesh must be refused.
    broken->indices[4] = 9;
    collider.SetMesh(broken);
    // A refused mesh also displaces the one before it: the wall that was hit a moment ago is gone
    // and the collider is left empty.
    EXPECT_FALSE(Physics::Raycast({{}, Axis::Forward}, 10));
    EXPECT_THAT(app.TakeLog(Log::Level::Error), ElementsAre(testing::HasSubstr("'broken' refers to vertex 9 of 4")));
    EXPECT_TRUE(collider.WorldBounds().IsEmpty());

    // The refusal must not stick: a good mesh works again and follows its object.
    collider.SetMesh(Wall());
    collider.Object().SetPosition({0, 0, 7});
    EXPECT_NEAR(DistanceAlong({}, Axis::Forward), 7, Millimetres5);
}

} // namespace
} // namespace Testing
