// The depth-map window's drawing area driven with the mouse: layout and
// rulers, clicks with their modifiers, the marquee, moving, panning, the
// move handles and the create tools.
#include "vorlage_test_support.h"

#include "depthmap/tool_dm_group.h"
#include "ui/widgets/lumo_ruler.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

namespace lumora::test {
namespace {

using MouseTest = VorlageTest;

// A 600 x 450 map is placed in the middle of the viewport. A larger map resets both scroll bars to
// 0 when it is loaded. Both rulers move their start with the scroll bars.
TEST_F(MouseTest, ASmallMapIsCentredALargeOneStartsAtItsTopLeft)
{
    DepthComposerView& view = *Window().ComposerView();
    QScrollArea& box = *view.ScrollArea();
    // The canvas's top-left corner in viewport coordinates, which is where the map's pixel 0 is
    // shown.
    const QPoint origin = Canvas().mapTo(box.viewport(), QPoint(0, 0));
    // 600 x 450 fits in the view: equal room on both sides.
    const int right = box.viewport()->width() - (origin.x() + 600);
    // A tolerance of one pixel allows for an odd amount of spare width that cannot be split evenly
    // between the two sides.
    EXPECT_LE(std::abs(origin.x() - right), 1);
    EXPECT_GT(origin.x(), 0);

    Context().CurrentProject().Reset(3000, 2000);
    Window().RepaintStage();
    Settle();
    // The scroll bars are moved away from 0 first, so that the checks below prove the second Reset
    // really brought them back.
    box.horizontalScrollBar()->setValue(500);
    box.verticalScrollBar()->setValue(300);
    Context().CurrentProject().Reset(3200, 2400);
    Window().RepaintStage();
    Settle();
    EXPECT_EQ(box.horizontalScrollBar()->value(), 0);
    EXPECT_EQ(box.verticalScrollBar()->value(), 0);
    // The large map starts at or near the viewport's left edge, within 10 pixels, instead of being
    // centred.
    EXPECT_LE(Canvas().mapTo(box.viewport(), QPoint(0, 0)).x(), 10);

    // The rulers follow scrolling: the map's pixel 0 moves left by the
    // scrolled distance.
    const int startBefore = view.TopRuler()->Start();
    box.horizontalScrollBar()->setValue(120);
    Settle();
    // Scrolling right by 120 moves the ruler's start 120 to the left.
    EXPECT_EQ(view.TopRuler()->Start(), startBefore - 120);
    const int leftBefore = view.LeftRuler()->Start();
    box.verticalScrollBar()->setValue(70);
    Settle();
    EXPECT_EQ(view.LeftRuler()->Start(), leftBefore - 70);
}

// The group made from a and b sits in the object list together with its two members, and lone
// stays outside the group.
TEST_F(MouseTest, ClicksSelectWithTheirModifiers)
{
    const int32_t a = AddRectangle(20, 20, 60, 60);
    const int32_t b = AddRectangle(120, 20, 60, 60);
    const int32_t lone = AddRectangle(300, 200, 50, 50);
    Objects().SelectObject(a, false);
    Objects().SelectObject(b, false);
    Objects().GroupSelection();
    Objects().DeselectAll();
    Window().RepaintStage();
    // The group object is found by its kind, because grouping adds it at a place in the list that
    // this test does not fix.
    const int32_t group = IndexOfKind(Tool_dm_Group::KindCode);
    ASSERT_GE(group, 0);

    // A member clicked: the whole group.
    Click({30, 30});
    EXPECT_TRUE(Objects().At(group)->Selected);
    // Three objects are selected: the group and both of its members.
    EXPECT_EQ(Objects().SelectedCount, 3);
    EXPECT_FALSE(Window().Panel()->ShowsBackground());

    // Ctrl+Shift on a chosen member keeps the choice (a drag moves it all);
    // from nothing chosen it picks the member alone.
    Click({130, 30}, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Objects().SelectedCount, 3);
    Click({500, 400});
    // The click on empty space before this one cleared the selection, so Ctrl+Shift now picks only
    // the member under the mouse.
    Click({130, 30}, Qt::ControlModifier | Qt::ShiftModifier);
    // ObjectAt gives the member's own index here, not the group's index, as the check below
    // expects.
    const int32_t memberB = Objects().ObjectAt(130, 30);
    EXPECT_EQ(SelectedIndices(), std::vector<int32_t>{memberB});

    // Shift adds, and Shift on a selected object keeps it.
    const int32_t loneIndex = Objects().ObjectAt(310, 210);
    Click({310, 210}, Qt::ShiftModifier);
    // The second Shift click must not toggle the object off again.
    Click({310, 210}, Qt::ShiftModifier);
    // SelectedIndices lists the indices in list order, so the expected vector is in that order
    // too.
    EXPECT_EQ(SelectedIndices(), (std::vector<int32_t>{memberB, loneIndex}));
    (void)lone;

    // Empty space: nothing, and the background panel.
    Click({500, 400});
    EXPECT_EQ(Objects().SelectedCount, 0);
    EXPECT_TRUE(Window().Panel()->ShowsBackground());
    EXPECT_FALSE(Window().ComposerView()->HandlesShown());
}

TEST_F(MouseTest, AMarqueeSelectsTheSameEitherWayAndOnlyWhollyInsideVisibleObjects)
{
    const int32_t inside = AddRectangle(50, 50, 40, 40);
    // This rectangle spans x 150 to 190, which crosses the marquee's right edge at 170.
    AddRectangle(150, 50, 40, 40); // partly outside the marquee
    // The hidden object lies wholly inside the marquee, but it must not be picked because it is
    // invisible.
    const int32_t hidden = AddRectangle(60, 120, 20, 20);
    Objects().At(hidden)->Visible = false;
    Window().RepaintStage();

    // While dragging the dotted outline is inverted into the shown map.
    Mouse(Canvas(), QEvent::MouseButtonPress, {40, 40}, Qt::LeftButton, Qt::NoModifier);
    Mouse(Canvas(), QEvent::MouseMove, {170, 160}, Qt::LeftButton, Qt::NoModifier);
    EXPECT_EQ(Canvas().CurrentOutline().Shape, DepthCanvas::OutlineShape::DottedRect);
    const QImage shown = Canvas().ShownPicture();
    // At the marquee's corner the shown pixel is the grey inverse of the map pixel.
    EXPECT_EQ(qGray(shown.pixel(40, 40)), 255 - qGray(Canvas().Picture().pixel(40, 40)));
    // The next pixel along is a gap in the dots, so it shows the map pixel unchanged.
    EXPECT_EQ(shown.pixel(41, 40), Canvas().Picture().pixel(41, 40)); // dotted
    EXPECT_EQ(Canvas().Picture(), ComposedMap());                     // the map itself untouched
    Mouse(Canvas(), QEvent::MouseButtonRelease, {170, 160}, Qt::LeftButton, Qt::NoModifier);
    Settle();
    EXPECT_EQ(Canvas().CurrentOutline().Shape, DepthCanvas::OutlineShape::None);
    EXPECT_EQ(SelectedIndices(), std::vector<int32_t>{inside});

    Click({500, 400});
    // A marquee dragged from bottom-right to top-left must select the same objects.
    Drag({170, 160}, {40, 40});
    EXPECT_EQ(SelectedIndices(), std::vector<int32_t>{inside});
}

TEST_F(MouseTest, DraggingMovesTheSelectionAsOneUndoStep)
{
    const int32_t index = AddRectangle(100, 100, 80, 40);
    const int stepsBefore = Context().History().EntryCount();
    Mouse(Canvas(), QEvent::MouseButtonPress, {110, 110}, Qt::LeftButton, Qt::NoModifier);
    // The mouse moves by (30, 20), so the outline becomes 100+30, 100+20, 180+30, 140+20. The
    // panel already shows the new X while the drag is still going on.
    Mouse(Canvas(), QEvent::MouseMove, {140, 130}, Qt::LeftButton, Qt::NoModifier);
    // Only the outline moves during the drag.
    EXPECT_EQ(Bounds(index), (Box{100, 100, 180, 140}));
    EXPECT_EQ(Canvas().CurrentOutline().Rect, (Box{130, 120, 210, 160}));
    EXPECT_EQ(Window().Panel()->Values().X, 130);
    Mouse(Canvas(), QEvent::MouseButtonRelease, {140, 130}, Qt::LeftButton, Qt::NoModifier);
    Settle();
    EXPECT_EQ(Bounds(index), (Box{130, 120, 210, 160}));
    // The whole drag is stored as one history entry, so a single Ctrl+Z undoes all of it.
    EXPECT_EQ(Context().History().EntryCount(), stepsBefore + 1);
    EXPECT_EQ(Canvas().Picture(), ComposedMap());
    EXPECT_TRUE(program.CurrentProject().Modified());
    EXPECT_TRUE(Window().ComposerView()->HandlesShown());

    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Bounds(index), (Box{100, 100, 180, 140}));
    EXPECT_EQ(Canvas().Picture(), ComposedMap());
    // Ctrl+Shift+Z redoes the move.
    Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Bounds(index), (Box{130, 120, 210, 160}));
}

TEST_F(MouseTest, CtrlDragPansAndLeavesTheSelectionAlone)
{
    Context().CurrentProject().Reset(3000, 2000);
    Window().RepaintStage();
    const int32_t index = AddRectangle(100, 100, 50, 50);
    Objects().SelectObject(index, false);
    Window().RepaintStage();
    Settle();
    QScrollBar& horizontal = *Window().ComposerView()->ScrollArea()->horizontalScrollBar();
    QScrollBar& vertical = *Window().ComposerView()->ScrollArea()->verticalScrollBar();
    horizontal.setValue(200);
    vertical.setValue(150);
    Settle();
    Mouse(Canvas(), QEvent::MouseButtonPress, {400, 300}, Qt::LeftButton, Qt::ControlModifier);
    // The mouse moves by (-50, -20), and the view follows as if the map were grabbed: horizontal
    // 200+50 = 250 and vertical 150+20 = 170.
    Mouse(Canvas(), QEvent::MouseMove, {350, 280}, Qt::LeftButton, Qt::ControlModifier);
    Mouse(Canvas(), QEvent::MouseButtonRelease, {350, 280}, Qt::LeftButton, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(horizontal.value(), 250);
    EXPECT_EQ(vertical.value(), 170);
    EXPECT_EQ(SelectedIndices(), std::vector<int32_t>{index});
    // A Ctrl-drag pans only. It does not move the object.
    EXPECT_EQ(Bounds(index), (Box{100, 100, 150, 150}));
}

TEST_F(MouseTest, TheHandlesResize)
{
    struct Case
    {
        int Handle;
        int Dx, Dy;
        Box Expected;
    };
    for (const Case& c :
         {Case{5, 50, 0, {100, 100, 350, 225}}, Case{4, 50, 0, {100, 100, 350, 200}},
          Case{4, -300, 0, {100, 100, 101, 200}}, Case{2, 0, 40, {100, 140, 300, 200}}}) {
        // The project is reset for every case, so the new rectangle is the only object and Count()
        // - 1 is its index.
        Context().CurrentProject().Reset(600, 450);
        const int32_t index = AddRectangle(100, 100, 200, 100);
        Objects().SelectObject(index, false);
        Window().RepaintStage();
        Settle();
        // A side handle dragged past the opposite edge stops at the last
        // size that was not empty: the move before it was by half.
        if (c.Dx == -300) {
            // DragHandle is not used here, because its halfway move of -150 would already cross
            // the left edge. A move of -199 leaves the right edge at 101, a width of 1, and the
            // move to -300 is then refused.
            MoveHandle& handle = *Window().ComposerView()->Handle(4);
            Mouse(handle, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::NoModifier);
            Mouse(handle, QEvent::MouseMove, {5 - 199, 5}, Qt::LeftButton, Qt::NoModifier);
            Mouse(handle, QEvent::MouseMove, {5 - 300, 5}, Qt::LeftButton, Qt::NoModifier);
            Mouse(handle, QEvent::MouseButtonRelease, {5 - 300, 5}, Qt::LeftButton, Qt::NoModifier);
            Settle();
        } else {
            DragHandle(c.Handle, c.Dx, c.Dy);
        }
        EXPECT_EQ(Bounds(Objects().Count() - 1), c.Expected) << "handle " << c.Handle;
        // After a resize, the shown map must still equal the map composed anew from the objects.
        EXPECT_EQ(Canvas().Picture(), ComposedMap()) << "handle " << c.Handle;
    }
}

TEST_F(MouseTest, ARectangleDrawnWithCtrlIsASquareInEveryDirection)
{
    const QPoint start(300, 200);
    // One end point lies in each direction from the start. In the last one the vertical distance
    // (70) is larger than the horizontal one (50), yet the side is still 50.
    for (const QPoint end :
         {QPoint(360, 230), QPoint(240, 230), QPoint(360, 170), QPoint(250, 130)}) {
        // The tool is chosen again on every pass, because finishing a shape gives the pointer
        // back.
        Window().SelectTool(1);
        Drag(start, end, Qt::ControlModifier);
        const Box box = Bounds(Objects().Count() - 1);
        // The square's side is the horizontal distance of the drag, whichever of the two distances
        // is larger.
        EXPECT_EQ(box.Right - box.Left, std::abs(end.x() - start.x()));
        EXPECT_EQ(box.Bottom - box.Top, box.Right - box.Left);
        EXPECT_EQ(Window().CurrentTool(), 0); // the pointer again
    }
    EXPECT_EQ(Objects().Count(), 4);
    EXPECT_EQ(Canvas().Picture(), ComposedMap());
}

TEST_F(MouseTest, ACreateToolShowsItsOutlineAndAddsOneUndoStep)
{
    const int steps = Context().History().EntryCount();
    // Tool button 2 is the ellipse tool, and it makes objects of kind 2.
    QToolButton* ellipse = Window().Palettes()->ToolButton(2);
    ASSERT_NE(ellipse, nullptr);
    ellipse->click();
    EXPECT_EQ(Window().CurrentTool(), 2);
    Mouse(Canvas(), QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton, Qt::NoModifier);
    Mouse(Canvas(), QEvent::MouseMove, {180, 150}, Qt::LeftButton, Qt::NoModifier);
    EXPECT_EQ(Canvas().CurrentOutline().Shape, DepthCanvas::OutlineShape::Ellipse);
    // While dragging, the panel shows the size so far: 180-100 = 80 wide and 150-100 = 50 high.
    EXPECT_EQ(Window().Panel()->Values().W, 80);
    EXPECT_EQ(Window().Panel()->Values().H, 50);
    Mouse(Canvas(), QEvent::MouseButtonRelease, {180, 150}, Qt::LeftButton, Qt::NoModifier);
    Settle();
    ASSERT_EQ(Objects().Count(), 1);
    EXPECT_EQ(Objects().At(0)->Kind, 2);
    EXPECT_EQ(Bounds(0), (Box{100, 100, 180, 150}));
    // Creating the object adds exactly one history entry.
    EXPECT_EQ(Context().History().EntryCount(), steps + 1);
    EXPECT_EQ(Canvas().Picture(), ComposedMap());

    // Pressing a tool that is down gives the pointer back.
    ellipse->click();
    // The first click chose the ellipse tool again after drawing had given the pointer back. This
    // second click, on the tool that is down, releases it.
    ellipse->click();
    EXPECT_EQ(Window().CurrentTool(), 0);
    // Only tools with a dialog are offered.
    EXPECT_EQ(Window().Palettes()->ToolButton(13), nullptr);
}

TEST_F(MouseTest, ThePositionLabelAndTheMarkersFollowTheMouse)
{
    // A move with no button pressed only reports the position. It neither selects nor draws.
    Mouse(Canvas(), QEvent::MouseMove, {123, 45}, Qt::NoButton, Qt::NoModifier);
    EXPECT_TRUE(Window().PositionLabel()->text().endsWith(QStringLiteral("123 , 45")))
        << Window().PositionLabel()->text().toStdString();
    LumoRuler& top = *Window().ComposerView()->TopRuler();
    EXPECT_TRUE(top.MarkersShown());
    EXPECT_EQ(top.FirstMarker(), 123);
    EXPECT_EQ(Window().ComposerView()->LeftRuler()->FirstMarker(), 45);
    // Beside the map the position goes on counting from the map's corner.
    QWidget& viewport = *Window().ComposerView()->ScrollArea()->viewport();
    const QPoint corner = Canvas().mapTo(&viewport, QPoint(0, 0));
    // The move is sent to the viewport at 7 left of and 3 above the canvas corner, so the reported
    // position is negative.
    Mouse(viewport, QEvent::MouseMove, corner - QPoint(7, 3), Qt::NoButton, Qt::NoModifier);
    EXPECT_TRUE(Window().PositionLabel()->text().endsWith(QStringLiteral("-7 , -3")))
        << Window().PositionLabel()->text().toStdString();
    EXPECT_EQ(top.FirstMarker(), -7);
}

TEST_F(MouseTest, ArrowKeysNudgeTheSelection)
{
    const int32_t index = AddRectangle(100, 100, 50, 50);
    Click({110, 110});
    Key(Qt::Key_Right);
    // Ctrl makes the step 10 instead of 1: (100, 100) becomes (101, 110).
    Key(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(Bounds(index), (Box{101, 110, 151, 160}));
    Key(Qt::Key_Left, Qt::ControlModifier);
    Key(Qt::Key_Up);
    // Ctrl+Left takes x from 101 to 91, and Up takes y from 110 to 109.
    EXPECT_EQ(Bounds(index), (Box{91, 109, 141, 159}));
    EXPECT_EQ(Canvas().Picture(), ComposedMap());
}

} // namespace
} // namespace lumora::test
