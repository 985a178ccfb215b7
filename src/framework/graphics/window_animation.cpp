#include "framework/graphics/window_animation.h"

#include <iterator>

namespace vtl {
namespace {

constexpr int SlideEffect = 2;
constexpr int BlendEffect = 3;
constexpr int Opening = 0;
constexpr int CloseOppositeWay = 1;

struct Direction {
    DWORD forward;
    DWORD backward;
};

constexpr DWORD Down = AW_VER_POSITIVE;
constexpr DWORD Up = AW_VER_NEGATIVE;
constexpr DWORD Right = AW_HOR_POSITIVE;
constexpr DWORD Left = AW_HOR_NEGATIVE;

/// Indexed by AnimateWindowDirectionConstants.
constexpr Direction Directions[] = {
    {0, 0},
    {Down, Up},
    {Up, Down},
    {Right, Left},
    {Left, Right},
    {Right | Down, Left | Up},
    {Left | Down, Right | Up},
    {Right | Up, Left | Down},
    {Left | Up, Right | Down},
    {AW_CENTER, AW_CENTER},
};

}  // namespace

DWORD AnimationFlags(int effect, int direction, int closing) {
    DWORD flags = closing == Opening ? 0 : AW_HIDE;
    if (effect == SlideEffect) flags |= AW_SLIDE;
    if (effect == BlendEffect) flags |= AW_BLEND;
    if (direction >= 0 && direction < std::ssize(Directions)) {
        flags |= closing == CloseOppositeWay ? Directions[direction].backward : Directions[direction].forward;
    }
    return flags;
}

bool AnimateWindowByConstants(HWND window, int effect, int direction, DWORD milliseconds, int closing) {
    // Older systems lack the function, so it must not be an import. The library itself is one, and so is loaded.
    const FARPROC address = GetProcAddress(GetModuleHandleA("USER32.dll"), "AnimateWindow");
    const auto animate = reinterpret_cast<decltype(&AnimateWindow)>(reinterpret_cast<void (*)()>(address));
    return animate && animate(window, milliseconds, AnimationFlags(effect, direction, closing));
}

}  // namespace vtl
