// The calls whose failure the test seam can ask for: those whose result the game tests.
// The layer's own list; the seam names it seam::Call.
#ifndef BLOKFALL_PLATFORM_LAYER_FAULTS_H
#define BLOKFALL_PLATFORM_LAYER_FAULTS_H

namespace layer {

enum class Fault {
    RegisterClass,
    CreateWindow,
    DirectDrawCreate,
    SetCooperativeLevel,
    SetDisplayMode,
    CreatePrimarySurface,
    GetAttachedSurface,
    CreateOffscreenSurface,
    GetDC,
    GetObject,
    CreateClipper,
    SetHWnd,
    SetClipper,
    Blt,
    RestoreAllSurfaces,
    SetWindowLong,
    SetWindowPos,
    AdjustWindowRect,
    GetClientRect,
    ClientToScreen,
    SystemParametersInfo,
    BeginPaint,
};
constexpr int FAULT_KINDS = (int)Fault::BeginPaint + 1;

}  // namespace layer

#endif
