/*
 * A small square widget for one of the eight resize handles, painted black, or in the palette's
 * highlight colour while hovered, with a white border. Its cursor follows its place around the
 * box. Press, move and release are passed on with the handle's number, so one callback can serve
 * all eight.
 */
#include "ui/depthmap/move_handle.h"

#include "depthmap/editor_geometry.h"

#include <QMouseEvent>
#include <QPainter>

namespace lumora {

namespace {

Qt::CursorShape HandleCursor(int handle)
{
    // Counting clockwise from the top-left, 1 and 5 are the top-left and bottom-right corners, 3
    // and 7 the other two, 2 and 6 the top and bottom middles, and any other number gets the
    // horizontal cursor of the left and right sides.
    switch (handle) {
    case 1:
    case 5:
        return Qt::SizeFDiagCursor;
    case 3:
    case 7:
        return Qt::SizeBDiagCursor;
    case 2:
    case 6:
        return Qt::SizeVerCursor;
    default:
        return Qt::SizeHorCursor;
    }
}

} // namespace

MoveHandle::MoveHandle(int handle, QWidget* parent) : QWidget(parent), handle_(handle)
{
    setObjectName(QStringLiteral("MoveHandle%1").arg(handle));
    setFixedSize(kHandleSize, kHandleSize);
    setCursor(HandleCursor(handle));
    // Hidden until the view places and shows it.
    hide();
}

void MoveHandle::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), highlighted_ ? palette().highlight() : QBrush(Qt::black));
    painter.setPen(Qt::white);
    // Shrinking by one keeps the 1-pixel border's right and bottom lines inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void MoveHandle::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    // The flag is set after the base handler, and the repaint shows the highlight.
    highlighted_ = true;
    update();
}

void MoveHandle::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    highlighted_ = false;
    update();
}

void MoveHandle::mousePressEvent(QMouseEvent* event)
{
    if (OnPress)
        OnPress(handle_, *event);
}

void MoveHandle::mouseMoveEvent(QMouseEvent* event)
{
    if (OnMove)
        OnMove(handle_, *event);
}

void MoveHandle::mouseReleaseEvent(QMouseEvent* event)
{
    if (OnRelease)
        OnRelease(handle_, *event);
}

} // namespace lumora
