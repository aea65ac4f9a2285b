/*
 * Maps the people value to one of three verdicts and each verdict to its text or name. Food,
 * economy and military are carried in RulerResources but do not affect the result.
 */
#include "ruler/RulerVerdict.h"

namespace minicade {

namespace {

// The people start at 50: well above, they love their ruler; well below, they hate them.
constexpr int kLovedFrom = 65, kHatedBelow = 35;

}  // namespace

RulerVerdictKind rulerVerdictKind(const RulerResources& r) {
    // The lower bound belongs to the better verdict: 65 is loved, 64 and 35 are feared, 34 is
    // hated.
    if (r.people >= kLovedFrom) return RulerVerdictKind::Loved;
    if (r.people < kHatedBelow) return RulerVerdictKind::Hated;
    return RulerVerdictKind::Feared;
}

std::string rulerVerdictText(const RulerResources& r) {
    switch (rulerVerdictKind(r)) {
        case RulerVerdictKind::Loved:
            return "百姓安居乐业，人人称颂你的仁德。你是一位受人爱戴的统治者。";
        case RulerVerdictKind::Hated:
            return "民怨沸腾，街头巷尾都在咒骂你的名字。你是一位被人憎恨的统治者。";
        // Feared leaves the switch for the return below, which also gives a value outside the
        // enumeration a text.
        case RulerVerdictKind::Feared:
            break;
    }
    return "百姓对你敬而远之，不敢多言，也不敢违抗。你是一位令人畏惧的统治者。";
}

const char* rulerVerdictName(RulerVerdictKind kind) {
    switch (kind) {
        case RulerVerdictKind::Loved: return "loved";
        case RulerVerdictKind::Hated: return "hated";
        case RulerVerdictKind::Feared: break;
    }
    return "feared";
}

}  // namespace minicade
