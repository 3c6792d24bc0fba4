// The calls whose failure the test seam can ask for: those whose failure the game
// tests (platform/boundary.h names each call's kind). The seam names the list
// seam::Call. A bitmap's load fails by its file's name instead
// (seam::fail_load_image).
#ifndef BLOKFALL_PLATFORM_LAYER_FAULTS_H
#define BLOKFALL_PLATFORM_LAYER_FAULTS_H

#define LAYER_FAULTS(X)       \
    X(RegisterClass)          \
    X(CreateWindow)           \
    X(DirectDrawCreate)       \
    X(SetCooperativeLevel)    \
    X(SetDisplayMode)         \
    X(CreatePrimarySurface)   \
    X(GetAttachedSurface)     \
    X(CreateOffscreenSurface) \
    X(GetDC)                  \
    X(GetObject)              \
    X(CreateClipper)          \
    X(SetHWnd)                \
    X(SetClipper)             \
    X(Blt)                    \
    X(Flip)                   \
    X(RestoreAllSurfaces)     \
    X(GetClientRect)          \
    X(SystemParametersInfo)

namespace layer {

enum class Fault {
#define LAYER_FAULT_KIND(kind) kind,
    LAYER_FAULTS(LAYER_FAULT_KIND)
#undef LAYER_FAULT_KIND
};
#define LAYER_FAULT_COUNT(kind) +1
constexpr int FAULT_KINDS = 0 LAYER_FAULTS(LAYER_FAULT_COUNT);
#undef LAYER_FAULT_COUNT

}  // namespace layer

#endif
