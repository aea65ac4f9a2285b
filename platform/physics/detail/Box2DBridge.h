#pragma once
// Private to the physics world's sources: between our own types (Vec2, PiecePlacement, the
// opaque solver handles) and Box2D's. A handle is the Box2D pointer itself, cast to a type that
// is never defined and cast back here; nothing else ever dereferences it.
#include <box2d/box2d.h>

#include "platform/Math.h"
#include "platform/physics/WorldBookkeeping.h"

namespace minicade {

inline b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 fromB2(b2Vec2 v) { return {v.x, v.y}; }

inline b2Transform toB2(const PiecePlacement& p) {
    b2Transform xf;
    xf.p = toB2(p.position);
    xf.q.s = p.sin;
    xf.q.c = p.cos;
    return xf;
}
inline PiecePlacement placementOf(Vec2 position, float radians) {
    b2Rot q(radians);
    return {position, q.s, q.c};
}
inline void turn(PiecePlacement& p, float radians) {
    b2Rot q(radians);
    p.sin = q.s;
    p.cos = q.c;
}

inline b2Body* solver(SolverBody* b) { return reinterpret_cast<b2Body*>(b); }
inline SolverBody* handleOf(b2Body* b) { return reinterpret_cast<SolverBody*>(b); }
inline b2Fixture* solver(SolverFixture* f) { return reinterpret_cast<b2Fixture*>(f); }
inline SolverFixture* handleOf(b2Fixture* f) { return reinterpret_cast<SolverFixture*>(f); }

}  // namespace minicade
