/*
 * Turns editor mouse points into rectangles: it normalizes a drag, squares a Ctrl-drag, places the
 * eight handles around a selection and reshapes the selection while a handle is dragged. Sums and
 * differences are taken in 64 bits or long double and saturated back into int32 only at the end,
 * so extreme coordinates do not wrap. Corner drags of HandleDragRect keep a width-to-height ratio,
 * the kind SelectionAspect yields, and any drag that would collapse the box returns the caller's
 * previous rectangle.
 */
#include "depthmap/editor_geometry.h"

#include <algorithm>

#include <cmath>
#include <cstdlib>

namespace lumora {

namespace {

// Round half to even on extended precision, clamped into int32.
int32_t RoundEdge(long double value)
{
    // NaN and infinities have no meaningful clamp result, so they become 0.
    if (!std::isfinite(value))
        return 0;
    // Clamping first keeps the int64 cast in range; nearbyintl then rounds in the current mode,
    // half to even by default (2.5 gives 2, 3.5 gives 4).
    return SaturateToInt32(static_cast<int64_t>(
        std::nearbyintl(std::clamp<long double>(value, -2147483648.0L, 2147483647.0L))));
}

} // namespace

Box NormalizeRect(EditorPoint start, EditorPoint end)
{
    return Box{std::min(start.X, end.X), std::min(start.Y, end.Y), std::max(start.X, end.X),
               std::max(start.Y, end.Y)};
}

EditorPoint SquareEnd(EditorPoint start, EditorPoint end)
{
    // Differences in 64 bits, since INT32_MAX - INT32_MIN would overflow int32.
    const int64_t dx = static_cast<int64_t>(end.X) - start.X;
    const int64_t dy = static_cast<int64_t>(end.Y) - start.Y;
    // With a zero difference there is no sign to square towards, so end is returned unchanged.
    if (dx == 0 || dy == 0)
        return end;
    const int64_t side = std::llabs(dx);
    // The x of end is kept and y is set from |dx|: start (10,10), end (40,-5) gives dx 30, dy -15,
    // so y = 10 - 30 and the result is (40,-20).
    return EditorPoint{end.X, SaturateToInt32(start.Y + (dy < 0 ? -side : side))};
}

EditorPoint HandlePosition(const Box& selection, int handle)
{
    const int32_t x = selection.Left;
    const int32_t y = selection.Top;
    const int32_t w = selection.Right - selection.Left;
    const int32_t h = selection.Bottom - selection.Top;
    // Each handle is a kHandleSize square centred on its anchor, so the top-left is the anchor
    // minus half; box (0,0,100,50) puts handle 4 at (95,20).
    constexpr int32_t half = kHandleSize / 2;
    switch (handle) {
    case 1:
        return {x - half, y - half};
    case 2:
        return {x + w / 2 - half, y - half};
    case 3:
        return {x + w - half, y - half};
    case 4:
        return {x + w - half, y + h / 2 - half};
    case 5:
        return {x + w - half, y + h - half};
    case 6:
        return {x + w / 2 - half, y + h - half};
    case 7:
        return {x - half, y + h - half};
    // Handle 8 and every number outside 1..7 land at the middle of the left edge.
    default:
        return {x - half, y + h / 2 - half};
    }
}

double SelectionAspect(const Box& selection)
{
    // Subtracting in double avoids int32 overflow on extreme edges.
    const double height = static_cast<double>(selection.Bottom) - selection.Top;
    // A zero-height box reports 1.0 instead of dividing by zero.
    if (height == 0)
        return 1.0;
    return (static_cast<double>(selection.Right) - selection.Left) / height;
}

Box HandleDragRect(const Box& selection, int handle, int32_t dx, int32_t dy, double aspect,
                   const Box& previous)
{
    // Edges are widened to int64 so adding dx or dy cannot overflow.
    const int64_t L = selection.Left;
    const int64_t T = selection.Top;
    const int64_t R = selection.Right;
    const int64_t B = selection.Bottom;
    // A non-positive, NaN or infinite ratio falls back to 1, so the divisions below never divide
    // by zero.
    const long double a = aspect > 0 && std::isfinite(aspect) ? aspect : 1.0L;
    int64_t left = L, top = T, right = R, bottom = B;
    switch (handle) {
    case 1:
        left = L + dx;
        // The bottom-right corner stays put and dy is ignored: box (0,0,200,100), ratio 2, dx 20
        // gives left 20, width 180, top = 100 - 90 = 10.
        top = RoundEdge(B - (R - left) / a);
        break;
    case 2:
        top = T + dy;
        break;
    case 3:
        right = R + dx;
        top = RoundEdge(B - (right - L) / a);
        break;
    case 4:
        right = R + dx;
        break;
    case 5:
        right = R + dx;
        // The top-left corner stays put; the bottom follows the new width over the ratio.
        bottom = RoundEdge((right - L) / a + T);
        break;
    case 6:
        bottom = B + dy;
        break;
    case 7:
        left = L + dx;
        bottom = RoundEdge((R - left) / a + T);
        break;
    case 8:
        left = L + dx;
        break;
    default:
        // An unknown handle leaves the rectangle as it was.
        return previous;
    }
    // A drag past the opposite edge keeps the previous rectangle instead of flipping the box.
    if (right - left <= 0 || bottom - top <= 0)
        return previous;
    return Box{SaturateToInt32(left), SaturateToInt32(top), SaturateToInt32(right),
               SaturateToInt32(bottom)};
}

// Several kinds share a slot, and kinds 17 and 18 share slot 2 with kind 1; 0, negatives and any
// unlisted kind give slot 1.
int ToolCursorSlot(int32_t kind)
{
    switch (kind) {
    case 1:
        return 2;
    case 2:
        return 3;
    case 3:
        return 4;
    case 4:
        return 5;
    case 5:
        return 6;
    case 6:
    case 7:
    case 8:
    case 10:
        return 7;
    case 9:
    case 11:
        return 8;
    case 12:
    case 13:
        return 9;
    case 14:
    case 15:
    case 16:
        return 10;
    case 17:
    case 18:
        return 2;
    default:
        return 1;
    }
}

} // namespace lumora
