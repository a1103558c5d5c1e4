// The mouse tools of the depth-map window: selecting by click and marquee,
// moving the selection, panning, the move handles, the create tools, and
// the cursors. During a drag only the inverting outlines are drawn; the
// map is recomposed where the objects changed once the drag ends.
#include "ui/depthmap/tvorlage.h"

#include "depthmap/depth_objects.h"
#include "ui/app/program_context.h"
#include "ui/depthmap/attribute_panel.h"
#include "ui/depthmap/depth_canvas.h"
#include "ui/depthmap/depth_composer_view.h"
#include "ui/depthmap/move_handle.h"
#include "ui/depthmap/tool_palettes.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>

namespace lumora {

namespace {

using Outline = DepthCanvas::Outline;
using Shape = DepthCanvas::OutlineShape;

// Wraps a box as an outline of the given shape, with the other outline fields left at their
// defaults; the marquee, the move box and the handle box are all built this way.
Outline RectOutline(Shape shape, const Box& box)
{
    Outline outline;
    outline.Shape = shape;
    outline.Rect = box;
    return outline;
}

// A create tool's preview: the ellipse and the line have their own, every
// other kind the rectangle it will fill.
Outline CreateOutline(int32_t kind, EditorPoint start, EditorPoint end)
{
    Outline outline;
    // The rectangle is normalized so the preview is right whichever way the drag runs, while From
    // and To keep the raw start and end in drag order.
    outline.Rect = NormalizeRect(start, end);
    outline.From = start;
    outline.To = end;
    outline.Shape = kind == 2 ? Shape::Ellipse : kind == 3 ? Shape::Line : Shape::SolidRect;
    return outline;
}

constexpr int kHandCursorSlot = 11;

} // namespace

int32_t TVorlage::CurrentTool() const
{
    return palettes_->CurrentTool();
}

void TVorlage::SelectTool(int32_t kind)
{
    palettes_->SelectTool(kind);
    ShowToolCursor();
}

void TVorlage::ShowToolCursor()
{
    // Takes the cursor from the context's cursor table at the slot the current tool maps to;
    // KeyCursor calls this to undo its temporary cursors.
    view_->Canvas()->setCursor(Context().Cursors().Slot(ToolCursorSlot(CurrentTool())));
}

EditorPoint TVorlage::CanvasPoint(const QMouseEvent& event) const
{
    // Mapping the global position, not the event's local one, gives canvas coordinates even for
    // events delivered to the move handles, which are separate widgets.
    const QPoint at = view_->Canvas()->mapFromGlobal(event.globalPosition().toPoint());
    return EditorPoint{at.x(), at.y()};
}

void TVorlage::ShowPosition(EditorPoint at)
{
    position_->setText(Context().Texts().DisplayText(u"MausPosLabel") + QStringLiteral("  ") +
                       QString::number(at.X) + QStringLiteral(" , ") + QString::number(at.Y));
}

void TVorlage::CanvasPress(QMouseEvent& event)
{
    // Only the left and right buttons start a drag, and both take the same path.
    if (event.button() != Qt::LeftButton && event.button() != Qt::RightButton)
        return;
    // A press while a drag or handle drag is running is ignored, so the drag state set below is
    // never overwritten midway.
    if (mouse_.Dragging || mouse_.HandleDrag)
        return;
    focus_->setFocus();
    const EditorPoint at = CanvasPoint(event);
    mouse_.Dragging = true;
    mouse_.Start = mouse_.Current = at;
    // The handles stay hidden while the drag runs; only the outline shows the change.
    view_->HideHandles();
    if (CurrentTool() == 0)
        PointerPress(at, event.modifiers());
    else
        CreateToolPress(at);
}

void TVorlage::PointerPress(EditorPoint at, Qt::KeyboardModifiers modifiers)
{
    DepthObjects& objects = Objects();
    // Masking to the four modifier keys drops other flags, such as the keypad one, so the exact
    // comparisons below see only the keys held.
    modifiers &= Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    // Control alone pans; Control together with any other modifier selects instead.
    mouse_.Panning = modifiers == Qt::ControlModifier;
    if (!mouse_.Panning) {
        const int32_t hit = objects.ObjectAt(at.X, at.Y);
        // A click on empty space clears the selection, so the drag that follows becomes a marquee,
        // because CanvasMove checks SelectedCount.
        if (hit < 0) {
            objects.DeselectAll();
        } else if (!objects.At(hit)->Selected) {
            // With no modifier the hit object replaces the selection, Shift adds it, and
            // Control+Shift clears and then calls SelectObject with false; any other combination,
            // such as Alt, only clears.
            if (modifiers == Qt::NoModifier) {
                objects.DeselectAll();
                objects.SelectObject(hit, true);
            } else if (modifiers == Qt::ShiftModifier) {
                objects.SelectObject(hit, true);
            } else if (modifiers == (Qt::ControlModifier | Qt::ShiftModifier)) {
                objects.DeselectAll();
                objects.SelectObject(hit, false);
            } else {
                objects.DeselectAll();
            }
        }
    }
    RefreshSelection(false);
    // MoveBox starts as the refreshed selection box, and CanvasMove then offsets it.
    mouse_.MoveBox = objects.SelectionBox;
}

void TVorlage::CreateToolPress(EditorPoint at)
{
    // While the new object is drawn, the panel shows a zero-size box at the press point with the
    // tool's default name; ShowCreateOutline then updates its position and size.
    SelectionDisplay display;
    display.Panel = SelectionDisplay::PanelKind::Object;
    display.SetCheckBoxes = true;
    display.Visible = false;
    display.Bounds = Box{at.X, at.Y, at.X, at.Y};
    panel_->ShowSelection(display, DefaultObjectName(CurrentTool()));
    view_->SetMarkers(at.X, at.Y, at.X, at.Y);
    view_->Canvas()->SetOutline(CreateOutline(CurrentTool(), at, at));
}

void TVorlage::CanvasMove(QMouseEvent& event)
{
    const EditorPoint at = CanvasPoint(event);
    ShowPosition(at);
    if (!mouse_.Dragging) {
        // Without a drag, the markers follow the mouse as a single point; during a handle drag
        // they belong to HandleMove and are left alone.
        if (!mouse_.HandleDrag)
            view_->SetMarkers(at.X, at.Y, at.X, at.Y);
        return;
    }
    if (CurrentTool() != 0) {
        // Holding Control during a create drag passes the end through SquareEnd. The panel, the
        // outline, the markers and the release all use that adjusted end.
        ShowCreateOutline((event.modifiers() & Qt::ControlModifier) ? SquareEnd(mouse_.Start, at)
                                                                    : at);
        return;
    }
    DepthObjects& objects = Objects();
    if (mouse_.Panning) {
        PanBy(at);
    } else if (objects.SelectedCount == 0) {
        const Box marquee = NormalizeRect(mouse_.Start, at);
        view_->Canvas()->SetOutline(RectOutline(Shape::DottedRect, marquee));
        view_->SetMarkers(marquee.Left, marquee.Top, marquee.Right, marquee.Bottom);
    } else {
        // The move box is the previous selection box shifted by the total offset from the press,
        // so it depends only on the press and the current point. Example: press at (10,10), mouse
        // at (15,7), box left 20, top 40 gives left 25, top 37.
        const Box& from = objects.PreviousSelectionBox;
        const int32_t dx = at.X - mouse_.Start.X;
        const int32_t dy = at.Y - mouse_.Start.Y;
        mouse_.MoveBox = Box{from.Left + dx, from.Top + dy, from.Right + dx, from.Bottom + dy};
        view_->Canvas()->SetOutline(RectOutline(Shape::SolidRect, mouse_.MoveBox));
        // Only X and Y change in the panel; the other values read back from it are written back
        // unchanged.
        ObjectPanelValues values = panel_->Values();
        values.X = mouse_.MoveBox.Left;
        values.Y = mouse_.MoveBox.Top;
        panel_->SetValues(values);
        view_->SetMarkers(mouse_.MoveBox.Left, mouse_.MoveBox.Top, mouse_.MoveBox.Right,
                          mouse_.MoveBox.Bottom);
    }
    // The release uses Current, so it must hold the last point shown.
    mouse_.Current = at;
}

void TVorlage::PanBy(EditorPoint at)
{
    // Scrolling by the distance from the grabbed point keeps that point
    // under the mouse.
    QScrollBar* horizontal = view_->ScrollArea()->horizontalScrollBar();
    QScrollBar* vertical = view_->ScrollArea()->verticalScrollBar();
    // Example: grabbed at x 100 and now at x 90 gives dx 10, so the horizontal scroll value rises
    // by 10.
    const int dx = mouse_.Start.X - at.X;
    const int dy = mouse_.Start.Y - at.Y;
    if (dy != 0)
        vertical->setValue(vertical->value() + dy);
    if (dx != 0)
        horizontal->setValue(horizontal->value() + dx);
}

void TVorlage::ShowCreateOutline(EditorPoint end)
{
    // The panel takes the normalized box, so the width and height are never negative whichever way
    // the drag runs.
    const Box r = NormalizeRect(mouse_.Start, end);
    ObjectPanelValues values = panel_->Values();
    values.X = r.Left;
    values.Y = r.Top;
    values.W = r.Right - r.Left;
    values.H = r.Bottom - r.Top;
    panel_->SetValues(values);
    view_->Canvas()->SetOutline(CreateOutline(CurrentTool(), mouse_.Start, end));
    // The markers, unlike the panel, get the raw start and end in drag order.
    view_->SetMarkers(mouse_.Start.X, mouse_.Start.Y, end.X, end.Y);
    mouse_.Current = end;
}

void TVorlage::CanvasRelease(QMouseEvent& event)
{
    if (!mouse_.Dragging)
        return;
    // The last point the drag showed counts, so a release without a move
    // before it does the same as one after a move.
    (void)event;
    // Dragging is cleared and the outline removed before any command runs, so later moves draw
    // nothing.
    mouse_.Dragging = false;
    view_->Canvas()->SetOutline({});
    const int32_t tool = CurrentTool();
    if (tool != 0) {
        // The tool kind, start and end are read before SelectTool(0), because CurrentTool()
        // reports the pointer from then on and the create tool is over.
        const EditorPoint start = mouse_.Start;
        const EditorPoint end = mouse_.Current;
        SelectTool(0);
        Run([&] { Commands().AddObject(start.X, start.Y, end.X, end.Y, tool); });
        RefreshSelection(true);
        return;
    }
    DepthObjects& objects = Objects();
    if (!mouse_.Panning) {
        // With nothing selected the drag was a marquee, and the objects inside its rectangle
        // become selected.
        if (objects.SelectedCount == 0) {
            objects.SelectInRect(mouse_.Start.X, mouse_.Start.Y, mouse_.Current.X,
                                 mouse_.Current.Y);
        } else {
            const int32_t dx = mouse_.Current.X - mouse_.Start.X;
            const int32_t dy = mouse_.Current.Y - mouse_.Start.Y;
            // A click without movement on a selected object issues no move command.
            if (dx != 0 || dy != 0)
                Run([&] { Commands().MoveSelection(dx, dy); });
        }
    }
    // Panning ends here; a pan neither selects nor moves anything.
    mouse_.Panning = false;
    RefreshSelection(true);
}

void TVorlage::CanvasDoubleClick(QMouseEvent& event)
{
    // Editing by double-click needs the pointer tool and exactly one selected object.
    if (event.button() != Qt::LeftButton || CurrentTool() != 0 || Objects().SelectedCount != 1)
        return;
    EditCommand();
}

void TVorlage::CanvasLeave()
{
    // During a drag or handle drag the markers and position text stay, because the mouse may come
    // back.
    if (mouse_.Dragging || mouse_.HandleDrag)
        return;
    view_->HideMarkers();
    position_->clear();
}

void TVorlage::HandlePress(int handle, QMouseEvent& event)
{
    if (event.button() != Qt::LeftButton || Objects().SelectedCount == 0)
        return;
    const Box& selection = Objects().SelectionBox;
    mouse_.HandleDrag = true;
    mouse_.HandleStart = CanvasPoint(event);
    // Working starts as the selection box and is the box the drag reshapes; Aspect holds the
    // selection's proportions from the press for HandleDragRect.
    mouse_.Working = selection;
    mouse_.Aspect = SelectionAspect(selection);
    view_->SetMarkers(selection.Left, selection.Top, selection.Right, selection.Bottom);
    // The grabbed handle stays: hiding it would let go of the mouse.
    for (int k = 1; k <= kHandleCount; ++k) {
        if (k != handle)
            view_->Handle(k)->hide();
    }
    view_->Canvas()->SetOutline(RectOutline(Shape::SolidRect, mouse_.Working));
}

void TVorlage::HandleMove(int handle, QMouseEvent& event)
{
    if (!mouse_.HandleDrag)
        return;
    const EditorPoint at = CanvasPoint(event);
    ShowPosition(at);
    // The new box is computed from the unchanged selection box and the total offset since the
    // press, with the previous working box passed along.
    mouse_.Working = HandleDragRect(Objects().SelectionBox, handle, at.X - mouse_.HandleStart.X,
                                    at.Y - mouse_.HandleStart.Y, mouse_.Aspect, mouse_.Working);
    const Box& w = mouse_.Working;
    view_->Canvas()->SetOutline(RectOutline(Shape::SolidRect, w));
    view_->SetMarkers(w.Left, w.Top, w.Right, w.Bottom);
    panel_->SetBounds(w);
}

void TVorlage::HandleRelease(int, QMouseEvent& event)
{
    if (!mouse_.HandleDrag || event.button() != Qt::LeftButton)
        return;
    mouse_.HandleDrag = false;
    view_->Canvas()->SetOutline({});
    // If the selection became empty during the drag, the drag ends without a command or refresh.
    if (Objects().SelectedCount == 0)
        return;
    ObjectPanelValues values = panel_->Values();
    const Box& w = mouse_.Working;
    values.X = w.Left;
    values.Y = w.Top;
    values.W = w.Right - w.Left;
    values.H = w.Bottom - w.Top;
    // An unchanged box issues no resize command; Box is compared only with ==, hence the negation.
    if (!(w == Objects().SelectionBox))
        Run([&] { Commands().ResizeSelection(values); });
    RefreshSelection(true);
}

void TVorlage::KeyCursor(const QKeyEvent& event, bool pressed)
{
    // Auto-repeated key events are ignored, so holding a key sets the cursor once.
    if (event.isAutoRepeat())
        return;
    const bool pointer = CurrentTool() == 0;
    // Releasing a key restores the tool's cursor only with the pointer tool; a create tool keeps
    // the cursor last set.
    if (!pressed) {
        if (pointer)
            ShowToolCursor();
        return;
    }
    // With the pointer tool, pressing Control without Shift shows the hand cursor, which matches
    // Control alone panning in PointerPress; every other press shows slot 1.
    const bool controlOnly =
        event.key() == Qt::Key_Control && !(event.modifiers() & Qt::ShiftModifier);
    if (pointer && controlOnly)
        view_->Canvas()->setCursor(Context().Cursors().Slot(kHandCursorSlot));
    else
        view_->Canvas()->setCursor(Context().Cursors().Slot(1));
}

} // namespace lumora
