#pragma once

#include <cstdint>

namespace zaruvi::swf {

// Hard limits: generous for real movies, tight enough that hostile input cannot exhaust time or memory.
namespace limits {
inline constexpr std::int64_t kMaxFileBytes = 32 * 1024 * 1024;
inline constexpr std::int64_t kMaxBodyBytes = 32 * 1024 * 1024;
inline constexpr int kMaxTags = 1000000;
inline constexpr int kMaxFrames = 16000;
inline constexpr int kMaxGradientRecords = 15;
inline constexpr int kMaxEdgesPerShape = 250000;
inline constexpr int kMaxEdgesPerFile = 2000000;
inline constexpr int kMaxNesting = 32;
inline constexpr int kMaxInstances = 20000;
inline constexpr int kMaxTagsAppliedPerTick = 500000;
inline constexpr int kMaxActionBlocksPerTick = 64;
inline constexpr int kMaxActionBytesPerTick = 1024 * 1024;
inline constexpr int kMaxPathElementsPerFrame = 2000000;
inline constexpr int kMaskUnionBudget = 10000;
inline constexpr int kMaxLabelBytes = 1024;
inline constexpr std::int64_t kMaxCoordinate = std::int64_t(1) << 30;
inline constexpr int kMorphCacheSize = 8;
// Rasterised shapes a player keeps between frames.
inline constexpr std::int64_t kRasterCacheBytes = 16 * 1024 * 1024;
} // namespace limits

} // namespace zaruvi::swf
