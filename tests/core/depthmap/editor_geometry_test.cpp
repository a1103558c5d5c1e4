// The mouse tools' geometry: drag rectangles either way, the Ctrl square,
// the handle places and the rectangles a handle drag shapes.
#include "depthmap/editor_geometry.h"

#include <gtest/gtest.h>

#include <ostream>

namespace lumora {

// Declared in namespace lumora beside Box, so googletest finds it by argument-dependent lookup and
// prints a failing Box as (Left, Top, Right, Bottom).
static void PrintTo(const Box& b, std::ostream* os)
{
    *os << "(" << b.Left << ", " << b.Top << ", " << b.Right << ", " << b.Bottom << ")";
}

namespace {

TEST(EditorGeometry, NormalizeRectIsTheSameEitherWay)
{
    const Box expected{10, 20, 60, 90};
    // The four calls cover each pair of opposite corners in both orders; the result always has
    // Left <= Right and Top <= Bottom.
    EXPECT_EQ(NormalizeRect({10, 20}, {60, 90}), expected);
    EXPECT_EQ(NormalizeRect({60, 90}, {10, 20}), expected);
    EXPECT_EQ(NormalizeRect({60, 20}, {10, 90}), expected);
    EXPECT_EQ(NormalizeRect({10, 90}, {60, 20}), expected);
}

TEST(EditorGeometry, SquareEndInEveryQuadrant)
{
    struct Case
    {
        EditorPoint End;
        EditorPoint Expected;
    };
    const EditorPoint start{100, 100};
    // From start (100, 100), end (150, 120) is 50 across and 20 down; the larger distance sets
    // both, so the end moves to (150, 150). End (50, 70) is 50 left and 30 up, giving (50, 50). An
    // end on the start's row or column is returned unchanged.
    for (const Case& c :
         {Case{{150, 120}, {150, 150}}, Case{{50, 120}, {50, 150}}, Case{{150, 80}, {150, 50}},
          Case{{50, 70}, {50, 50}}, Case{{100, 130}, {100, 130}}, Case{{130, 100}, {130, 100}}}) {
        EXPECT_EQ(SquareEnd(start, c.End), c.Expected) << c.End.X << "," << c.End.Y;
        const Box square = NormalizeRect(start, SquareEnd(start, c.End));
        // An end on the start's row or column gives a zero-width or zero-height rectangle, which
        // cannot be checked as a square.
        if (c.End.X != start.X && c.End.Y != start.Y) {
            EXPECT_EQ(square.Right - square.Left, square.Bottom - square.Top);
        }
    }
}

TEST(EditorGeometry, HandlesSitClockwiseFromTheTopLeft)
{
    // Each expected point is the handle's place moved 5 left and 5 up. The middles are (100 + 301)
    // / 2 = 200 and (50 + 151) / 2 = 100, giving 195 and 95.
    const Box box{100, 50, 301, 151}; // 201 x 101: div truncates
    const EditorPoint expected[kHandleCount] = {{95, 45},   {195, 45},  {296, 45}, {296, 95},
                                                {296, 146}, {195, 146}, {95, 146}, {95, 95}};
    // Handles are numbered from 1, so handle k is at expected[k - 1].
    for (int k = 1; k <= kHandleCount; ++k)
        EXPECT_EQ(HandlePosition(box, k), expected[k - 1]) << "handle " << k;
}

struct DragCase
{
    int Handle;
    int32_t Dx, Dy;
    Box Expected;
};

void PrintTo(const DragCase& c, std::ostream* os)
{
    *os << "handle " << c.Handle << " by " << c.Dx << "," << c.Dy;
}

class HandleDrag : public ::testing::TestWithParam<DragCase>
{
};

// A 200 x 100 selection at (100, 100).
TEST_P(HandleDrag, ShapesTheWorkingRectangle)
{
    const Box selection{100, 100, 300, 200};
    // A marker value that no real drag produces, so a case can see when the old rectangle is
    // handed back.
    const Box previous{1, 2, 3, 4};
    const DragCase& c = GetParam();
    EXPECT_EQ(HandleDragRect(selection, c.Handle, c.Dx, c.Dy, SelectionAspect(selection), previous),
              c.Expected);
}

// With the 2:1 selection, handle 5 moved 50 right gives width 250 and height 125, so Bottom = 100
// + 125 = 225. A corner takes only Dx, so Dy = 99 changes nothing. A side takes only the delta
// along its axis. Handle 4 moved -200 makes Right equal Left, so the previous rectangle comes
// back. At -199 the width is 1 and is kept.
INSTANTIATE_TEST_SUITE_P(
    EveryHandle, HandleDrag,
    ::testing::Values(
        // Corners keep 2:1, the height following the width.
        DragCase{5, 50, 0, {100, 100, 350, 225}}, DragCase{5, 50, 99, {100, 100, 350, 225}},
        DragCase{1, -50, 0, {50, 75, 300, 200}}, DragCase{3, 50, 0, {100, 75, 350, 200}},
        DragCase{7, -50, 0, {50, 100, 300, 225}},
        // Sides move one edge.
        DragCase{4, 50, 0, {100, 100, 350, 200}}, DragCase{8, -20, 7, {80, 100, 300, 200}},
        DragCase{2, 9, -30, {100, 70, 300, 200}}, DragCase{6, 9, 30, {100, 100, 300, 230}},
        // Past the opposite edge the previous rectangle stays.
        DragCase{4, -200, 0, {1, 2, 3, 4}}, DragCase{4, -250, 0, {1, 2, 3, 4}},
        DragCase{4, -199, 0, {100, 100, 101, 200}}, DragCase{2, 0, 100, {1, 2, 3, 4}},
        DragCase{5, -200, 0, {1, 2, 3, 4}}),
    [](const ::testing::TestParamInfo<DragCase>& info) {
        // The index is added because several cases share a handle number and test names must be
        // unique.
        return "Handle" + std::to_string(info.param.Handle) + "_" + std::to_string(info.index);
    });

TEST(EditorGeometry, CornerHeightRoundsHalvesToEven)
{
    // 8 x 2 keeps 4:1; 10 wide gives 2.5 -> 2, 14 wide 3.5 -> 4.
    const Box box{0, 0, 8, 2};
    // The empty previous rectangle is never returned here, because neither drag crosses the
    // opposite edge.
    EXPECT_EQ(HandleDragRect(box, 5, 2, 0, SelectionAspect(box), {}), (Box{0, 0, 10, 2}));
    EXPECT_EQ(HandleDragRect(box, 5, 6, 0, SelectionAspect(box), {}), (Box{0, 0, 14, 4}));
}

TEST(EditorGeometry, ToolCursorSlots)
{
    // Kinds 0 to 18 map to slots 1 to 10, and several kinds share a slot; expected[kind] holds the
    // slot for each kind.
    const int expected[] = {1, 2, 3, 4, 5, 6, 7, 7, 7, 8, 7, 8, 9, 9, 10, 10, 10, 2, 2};
    for (int32_t kind = 0; kind <= 18; ++kind)
        EXPECT_EQ(ToolCursorSlot(kind), expected[kind]) << "kind " << kind;
}

} // namespace
} // namespace lumora
