#pragma once
// How a formation of enemies is laid out, and how a mover sweeps along it. The formation class
// (EnemyGroup) refers to this as its nested EnemyGroupShape.
namespace minicade {

enum class EnemyGroupShape { Line = 0, Circle = 1, Arc = 2 };

}  // namespace minicade
