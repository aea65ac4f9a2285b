// The physics world's queries: overlaps of points, shapes and colliders, and ray and shape casts,
// each against the index's pieces near it, tested exactly.
#include "platform/physics/detail/PhysicsWorldCore.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "platform/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/detail/Box2DBridge.h"
#include "platform/physics/detail/ColliderPiece.h"
#include "platform/physics/detail/Poses.h"
#include "platform/physics/detail/ShapeTests.h"

namespace minicade {

namespace {

// Keeps the end point of a cast finite: an infinite distance times the zero component of a
// direction such as (1, 0) would give NaN.
constexpr float kMaxCastDistance = 1e6f;
// How far inside an area a collider must reach to share a positive area with it.
constexpr float kStrictInset = 1e-4f;

// Written as a negated comparison so that NaN ends up at 0 together with negative distances. A
// distance of 5 stays 5, and 2e6 becomes 1e6.
float sanitizeDistance(float distance) {
    if (!(distance > 0)) return 0;
    return std::min(distance, kMaxCastDistance);
}

}  // namespace

// The bits of a layer mask serve directly as index rows. Without a mask every row is searched.
LayerRows PhysicsWorldCore::rowsOf(const ContactFilter& filter) const {
    return filter.useLayerMask ? LayerRows{filter.layerMask} : kAllRows;
}

// Gives the rows that can hold partners for a collider of this layer. If layer 3 ignores layer 5,
// bit 5 of its mask is clear and row 5 is not searched. The row for other layers is added by hand,
// since the masks have no bit for it and layersCollide lets such layers collide with everything.
LayerRows PhysicsWorldCore::pairingRows(int layer) const {
    if (layer < 0 || layer >= kLayerCount) return kAllRows;  // such layers collide with all
    return LayerRows{collisionMasks_[layer]} | (LayerRows{1} << kOtherLayersRow);
}

// Leaves triggers out while the index is searched, so no exact test is spent on them.
static uint8_t groupsOf(const ContactFilter& filter) { return filter.useTriggers ? kAllGroups : kSolidGroups; }

// Grows the lists before the index is walked, so that collecting candidates seldom has to
// allocate. The capacity of pieceRefs_ stands for all of them, as they are reserved together.
void PhysicsWorldCore::fitQueryLists() {
    const size_t most = index_.mostProxies();
    if (pieceRefs_.capacity() >= most) return;
    // Twice the need, so that an index growing by one collider at a time is not met by a copy
    // of the lists at every query.
    const size_t room = std::max(most, 2 * pieceRefs_.capacity());
    // With a capacity of 100 and a need of 101, room is made for 200.
    scratch_.reserve(room);
    pieceRefs_.reserve(room);
    hits_.reserve(room);
}

// The broad half of an overlap or shape cast: collects the pieces whose index boxes meet the box,
// which the caller must still test exactly. The index has to be current, so prepareQuery comes
// first. The list returned is a member that the next query overwrites, so a caller must not start
// another query while it walks the list.
std::vector<PhysicsWorldCore::PieceRef>& PhysicsWorldCore::candidates(const b2AABB& box, LayerRows rows, uint8_t groups,
                                                              const Collider* exclude) {
    fitQueryLists();
    scratch_.clear();
    pieceRefs_.clear();
    // A new stamp makes the marks of earlier queries stale at once, on all colliders, without a
    // pass to clear them. It also serves firstHit, which compares against queryStamp_.
    uint64_t stamp = ++queryStamp_;
    index_.query(rows, groups, box, [&](const ColliderIndex::Entry& e) {
        Collider* c = e.collider;
        if (c == exclude) return;
        // A collider with three pieces in the box enters scratch_ once but pieceRefs_ three times,
        // since each piece needs its own test.
        if (c->queryStamp_ != stamp) {
            c->queryStamp_ = stamp;
            scratch_.push_back(c);
        }
        pieceRefs_.push_back({c, e.piece});
    });
    return pieceRefs_;
}

// Same as candidates, but along a ray. The callback never shortens the ray, so pieces behind a
// nearer hit come back too, in no useful order; the caller has to pick the nearest.
std::vector<PhysicsWorldCore::PieceRef>& PhysicsWorldCore::rayCandidates(const b2RayCastInput& ray, LayerRows rows,
                                                                 uint8_t groups) {
    fitQueryLists();
    scratch_.clear();
    pieceRefs_.clear();
    uint64_t stamp = ++queryStamp_;
    index_.raycast(rows, groups, ray, [&](const ColliderIndex::Entry& e) {
        Collider* c = e.collider;
        if (c->queryStamp_ != stamp) {
            c->queryStamp_ = stamp;
            scratch_.push_back(c);
        }
        pieceRefs_.push_back({c, e.piece});
    });
    return pieceRefs_;
}

// Records a collider as a hit once per query, however many of its pieces match. It relies on
// candidates having drawn a new stamp for this query and on the caller having cleared hits_.
bool PhysicsWorldCore::firstHit(Collider& c) {
    if (c.hitStamp_ == queryStamp_) return false;
    c.hitStamp_ = queryStamp_;
    hits_.push_back(&c);
    return true;
}

// Writes the lowest instance ids in ascending order and returns how many were written, not how
// many were found. Hits with ids 9, 4, 7 and 2 and a buffer of two give 2 and 4, and the result is
// 2. An empty buffer gives 0.
int PhysicsWorldCore::report(std::vector<Collider*>& hits, std::span<Collider*> results) {
    size_t n = std::min(hits.size(), results.size());
    std::partial_sort_copy(hits.begin(), hits.end(), results.begin(), results.begin() + static_cast<std::ptrdiff_t>(n),
                           [](Collider* a, Collider* b) { return a->instanceId() < b->instanceId(); });
    return static_cast<int>(n);
}

// Common path of the circle and box overlaps: bring the index up to date, gather pieces by
// bounding box, test each exactly. A collider already hit skips the exact test for its remaining
// pieces.
int PhysicsWorldCore::overlapShape(const b2Shape& shape, const b2Transform& xf, const ContactFilter& filter,
                               std::span<Collider*> results) {
    prepareQuery(filter);
    hits_.clear();
    for (auto [c, i] : candidates(shapetest::bounds(shape, xf), rowsOf(filter), groupsOf(filter), nullptr))
        if (c->hitStamp_ != queryStamp_ &&
            shapetest::overlap(c->pieces_[static_cast<size_t>(i)].shape(), toB2(c->placement_), shape, xf))
            firstHit(*c);
    return report(hits_, results);
}

int PhysicsWorldCore::overlapCollider(const Collider& query, const ContactFilter& filter, std::span<Collider*> results) {
    if (query.world_ != this) return 0;
    prepareQuery(filter);
    // prepareQuery knows only the filter, which describes what is looked for, so the querying
    // collider is brought up to date separately. This must come before its pieces_ and placement_
    // are read.
    placeForQuery(const_cast<Collider&>(query));
    if (query.pieces_.empty()) return 0;
    hits_.clear();
    const b2Transform queryAt = toB2(query.placement_);
    // The querying collider is excluded here, as it would always overlap itself.
    for (auto [c, i] : candidates(boundsOf(query), rowsOf(filter), groupsOf(filter), &query)) {
        if (c->hitStamp_ == queryStamp_) continue;
        const b2Shape& target = c->pieces_[static_cast<size_t>(i)].shape();
        const b2Transform targetAt = toB2(c->placement_);
        // One overlapping pair of pieces is enough, so the rest of the query's pieces are skipped.
        for (const ColliderPiece& mine : query.pieces_)
            if (shapetest::overlap(target, targetAt, mine.shape(), queryAt)) {
                firstHit(*c);
                break;
            }
    }
    return report(hits_, results);
}

int PhysicsWorldCore::overlapPoint(Vec2 point, const ContactFilter& filter, std::span<Collider*> results) {
    if (!finite(point)) return 0;
    prepareQuery(filter);
    // The box is widened by the same tolerance that counts as touching; a box of no size could
    // miss a piece whose edge lies just beside the point.
    b2AABB box;
    box.lowerBound = toB2(point - Vec2{shapetest::kTouchTolerance, shapetest::kTouchTolerance});
    box.upperBound = toB2(point + Vec2{shapetest::kTouchTolerance, shapetest::kTouchTolerance});
    hits_.clear();
    for (auto [c, i] : candidates(box, rowsOf(filter), groupsOf(filter), nullptr))
        if (c->hitStamp_ != queryStamp_ &&
            shapetest::containsPoint(c->pieces_[static_cast<size_t>(i)].shape(), toB2(c->placement_), point))
            firstHit(*c);
    return report(hits_, results);
}

// The buffer of one makes report keep the lowest instance id among the matches.
Collider* PhysicsWorldCore::overlapPoint(Vec2 point, const ContactFilter& filter) {
    Collider* first = nullptr;
    return overlapPoint(point, filter, std::span<Collider*>(&first, 1)) ? first : nullptr;
}

int PhysicsWorldCore::overlapCircle(Vec2 center, float radius, const ContactFilter& filter, std::span<Collider*> results) {
    auto circle = LocalShape::circle({0, 0}, radius);
    // A radius of exactly 0 makes no circle but still has a meaning, a point. Other radii that
    // LocalShape refuses find nothing.
    if (!circle) return radius == 0 ? overlapPoint(center, filter, results) : 0;
    if (!finite(center)) return 0;
    b2CircleShape shape = shapetest::toCircle(*circle);
    return overlapShape(shape, b2Transform(toB2(center), b2Rot(0)), filter, results);
}

Collider* PhysicsWorldCore::overlapCircle(Vec2 center, float radius, const ContactFilter& filter) {
    Collider* first = nullptr;
    return overlapCircle(center, radius, filter, std::span<Collider*>(&first, 1)) ? first : nullptr;
}

int PhysicsWorldCore::overlapBox(Vec2 center, Vec2 size, float angleDegrees, const ContactFilter& filter,
                             std::span<Collider*> results) {
    // LocalShape takes half extents, hence size / 2: a box 4 wide reaches 2 to each side of the
    // center.
    auto box = LocalShape::box({0, 0}, size / 2);
    if (!box || !finite(center) || !std::isfinite(angleDegrees)) return 0;
    b2PolygonShape shape = shapetest::toBox2D(*box);
    return overlapShape(shape, b2Transform(toB2(center), b2Rot(angleDegrees * kDegToRad)), filter, results);
}

Collider* PhysicsWorldCore::overlapBox(Vec2 center, Vec2 size, float angleDegrees, const ContactFilter& filter) {
    Collider* first = nullptr;
    return overlapBox(center, size, angleDegrees, filter, std::span<Collider*>(&first, 1)) ? first : nullptr;
}

int PhysicsWorldCore::overlapArea(Rect area, const ContactFilter& filter, std::span<Collider*> results) {
    // Shrinking the area a little turns "touches" into "does not reach", so only colliders that
    // reach more than kStrictInset into it count.
    Vec2 size{std::abs(area.width) - 2 * kStrictInset, std::abs(area.height) - 2 * kStrictInset};
    // Areas no wider or higher than 0.0002 have nothing left after the inset and find nothing; the
    // negated form catches NaN as well. An area 1 wide is tested as 0.9998 around the same center.
    if (!(size.x > 0) || !(size.y > 0)) return 0;
    return overlapBox(area.center(), size, 0, filter, results);
}

// Errs towards true: a false here makes callers skip their real query, so it must never be given
// while a collider might be reached.
bool PhysicsWorldCore::mayTouch(Rect area, const ContactFilter& filter) {
    Vec2 lo{area.x, area.y}, hi{area.xMax(), area.yMax()};
    if (!finite(lo) || !finite(hi)) return true;  // no telling: let the query decide
    prepareQuery(filter);
    // Grown by the shapes' skin and by the rounding of the caller's own way of working out where
    // an outline stands, which the exact query would work out a little differently.
    const float margin = 0.05f + 1e-5f * (std::abs(lo.x) + std::abs(lo.y) + std::abs(hi.x) + std::abs(hi.y));
    // The corners are put in order because a rectangle of negative size would give a box whose
    // lower bound lies above its upper one. For corners (100, 50) and (110, 60) the margin is 0.05
    // + 0.0032, so the box runs from about 99.947 to 110.053 in x.
    b2AABB box;
    box.lowerBound = toB2(Vec2{std::min(lo.x, hi.x) - margin, std::min(lo.y, hi.y) - margin});
    box.upperBound = toB2(Vec2{std::max(lo.x, hi.x) + margin, std::max(lo.y, hi.y) + margin});
    return index_.touchesAny(rowsOf(filter), groupsOf(filter), box);
}

// The overlap runs from the larger of the lower edges to the smaller of the upper ones. Spans 0 to
// 2 and 2 to 4 give 2 - 2 = 0, which is only touching; 0 to 2 and 1.5 to 4 give 0.5.
bool PhysicsWorldCore::overlapAreaStrict(Rect a, Rect b) {
    float w = std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x);
    float h = std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y);
    return w > 0 && h > 0;
}

// Compares bounding rectangles and not outlines, so two circles near each other diagonally can
// count as overlapping without touching.
bool PhysicsWorldCore::overlapAreaStrict(const Collider& a, const Collider& b) {
    return overlapAreaStrict(a.bounds(), b.bounds());
}

std::optional<RaycastHit> PhysicsWorldCore::raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) {
    return raycast(origin, direction, distance, ContactFilter::layers(layerMask));
}

std::optional<RaycastHit> PhysicsWorldCore::raycast(Vec2 origin, Vec2 direction, float distance,
                                                const ContactFilter& filter) {
    if (!finite(origin) || !finite(direction)) return std::nullopt;
    prepareQuery(filter);
    // Only the direction's heading counts, not its length: (3, 4) with distance 10 ends at origin
    // + (6, 8). A zero direction turns the cast into a test of the origin.
    Vec2 dir = direction.normalized();
    distance = dir == Vec2{} ? 0.f : sanitizeDistance(distance);
    Vec2 end = origin + dir * distance;

    b2RayCastInput input;
    input.p1 = toB2(origin);
    // Box2D's tree needs a ray of some length, so a cast of distance 0 searches the index with a
    // tiny one. Only the search uses it; the exact tests below go by origin and end.
    input.p2 = toB2(distance > 0 ? end : origin + Vec2{shapetest::kTouchTolerance, 0});
    input.maxFraction = 1;
    std::optional<RaycastHit> best;
    // Ties go to the lower instance id, so the result does not depend on the order in which the
    // index yields pieces.
    auto better = [&](float d, const Collider& c) {
        return !best || d < best->distance || (d == best->distance && c.instanceId() < best->collider->instanceId());
    };
    for (auto [c, i] : rayCandidates(input, rowsOf(filter), groupsOf(filter))) {
        const b2Shape& shape = c->pieces_[static_cast<size_t>(i)].shape();
        const b2Transform xf = toB2(c->placement_);
        // Checked before the ray test, so that a ray starting inside a piece counts as a hit at
        // distance 0, with the normal pointing back against the ray.
        if (shapetest::containsPoint(shape, xf, origin)) {
            if (better(0, *c)) best = RaycastHit{c, origin, -dir, 0, 0, origin};
            continue;
        }
        if (distance <= 0) continue;
        auto hit = shapetest::raycast(shape, xf, origin, end);
        // The fraction is relative to the whole ray: 0.25 of a cast of 8 is a distance of 2.
        if (hit && better(hit->fraction * distance, *c))
            best = RaycastHit{c, hit->point, hit->normal, hit->fraction * distance, hit->fraction, hit->point};
    }
    return best;
}

// Sweeps a shape in a straight line without turning it and returns the nearest hit. Unlike the
// overlaps it needs neither hits_ nor firstHit: several pieces of one collider simply compete for
// the nearest place.
std::optional<RaycastHit> PhysicsWorldCore::castShape(const b2Shape& shape, Vec2 origin, float angleDegrees,
                                                  Vec2 direction, float distance, const ContactFilter& filter) {
    if (!finite(origin) || !finite(direction) || !std::isfinite(angleDegrees)) return std::nullopt;
    prepareQuery(filter);
    // A crowd of movers casting for walls where there are none: nothing to sweep the shape against.
    if (!index_.holdsAny(rowsOf(filter), groupsOf(filter))) return std::nullopt;
    Vec2 dir = direction.normalized();
    distance = dir == Vec2{} ? 0.f : sanitizeDistance(distance);
    b2Transform start(toB2(origin), b2Rot(angleDegrees * kDegToRad));
    b2Vec2 translation = toB2(dir * distance);
    b2Transform end(start.p + translation, start.q);
    b2AABB box = shapetest::bounds(shape, start);
    // The box around the start and end positions encloses the whole sweep, because the shape keeps
    // its angle. On a diagonal cast it also takes in pieces far off the path, which the exact cast
    // drops.
    shapetest::grow(box, shapetest::bounds(shape, end));

    std::optional<RaycastHit> best;
    for (auto [c, i] : candidates(box, rowsOf(filter), groupsOf(filter), nullptr)) {
        auto contact =
            shapetest::cast(c->pieces_[static_cast<size_t>(i)].shape(), toB2(c->placement_), shape, start, translation);
        if (!contact) continue;
        float d = contact->fraction * distance;
        if (best && (d > best->distance || (d == best->distance && c->instanceId() > best->collider->instanceId())))
            continue;
        // The last value is where the shape's origin stands at the hit, which differs from the
        // contact point. Cast from (0, 0) along (1, 0) and stopped after 3, it is (3, 0).
        RaycastHit hit{c, contact->point, contact->normal, d, contact->fraction, origin + dir * d};
        // A shape that starts inside a collider has no meaningful surface point, so the hit gets
        // the origin and the reversed direction, as in raycast.
        if (contact->startedInside) {
            hit.point = origin;
            hit.normal = -dir;
        }
        best = hit;
    }
    return best;
}

std::optional<RaycastHit> PhysicsWorldCore::boxCast(Vec2 origin, Vec2 size, float angleDegrees, Vec2 direction,
                                                float distance, uint32_t layerMask) {
    return boxCast(origin, size, angleDegrees, direction, distance, ContactFilter::layers(layerMask));
}

std::optional<RaycastHit> PhysicsWorldCore::boxCast(Vec2 origin, Vec2 size, float angleDegrees, Vec2 direction,
                                                float distance, const ContactFilter& filter) {
    // Casts of one size follow each other (a crowd of movers of one kind, each casting twice a
    // step): the last size's shape is kept.
    if (!(size == castBoxSize_)) {
        castBoxSize_ = size;
        auto box = LocalShape::box({0, 0}, size / 2);
        // A refused size is remembered as an empty castBox_, so repeating it does not try to build
        // the shape again.
        castBox_ = box ? std::optional(shapetest::toBox2D(*box)) : std::nullopt;
    }
    // A size that makes no box is cast as a ray from the same origin, so the caller still gets an
    // answer.
    if (!castBox_) return raycast(origin, direction, distance, filter);
    return castShape(*castBox_, origin, angleDegrees, direction, distance, filter);
}

std::optional<RaycastHit> PhysicsWorldCore::circleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                                   uint32_t layerMask) {
    auto circle = LocalShape::circle({0, 0}, radius);
    // Radii that make no circle, such as 0, fall back to a ray too.
    if (!circle) return raycast(origin, direction, distance, layerMask);
    b2CircleShape shape = shapetest::toCircle(*circle);
    return castShape(shape, origin, 0, direction, distance, ContactFilter::layers(layerMask));
}

}  // namespace minicade
