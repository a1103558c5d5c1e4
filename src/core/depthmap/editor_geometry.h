#pragma once
// The geometry of the depth-map editor's mouse tools: the rectangle a drag
// spans, the square a Ctrl-drag makes, where the eight move handles sit
// around the selection box and the rectangle a handle drag shapes. Pure
// functions of editor pixels, so the window only feeds them mouse points.

#include "depthmap/box.h"

#include <cstdint>

namespace lumora {

struct EditorPoint
{
    int32_t X = 0;
    int32_t Y = 0;
    bool operator==(const EditorPoint&) const = default;
};

// The handles are numbered 1 to 8 clockwise from the top-left corner.
inline constexpr int kHandleCount = 8;
inline constexpr int kHandleSize = 10;

// The rectangle from start to end whichever way it was dragged: left the
// smaller x, width |dx|; top the smaller y, height |dy|.
Box NormalizeRect(EditorPoint start, EditorPoint end);

// A Ctrl-drag of a create tool: end's y moved so that |dy| = |dx| with
// the sign of dy kept; no change while dx or dy is 0.
EditorPoint SquareEnd(EditorPoint start, EditorPoint end);

// The top-left corner of handle 1..8 around the box.
EditorPoint HandlePosition(const Box& selection, int handle);

// The box's width over its height, the ratio the corner handles keep.
double SelectionAspect(const Box& selection);

// The working rectangle while handle 1..8 is dragged by (dx, dy) from the
// selection box: corner handles keep the aspect (the height follows the
// width), side handles move one edge. A rectangle that would be empty or
// inverted answers previous instead.
Box HandleDragRect(const Box& selection, int handle, int32_t dx, int32_t dy, double aspect,
                   const Box& previous);

// The cursor slot of a tool: 1 the pointer, else the create tool of the
// depth kind.
int ToolCursorSlot(int32_t kind);

} // namespace lumora
