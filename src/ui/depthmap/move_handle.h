#pragma once
// MoveHandle1 .. MoveHandle8: the 10 x 10 panels around the selection box
// that resize it. A handle takes the highlight colour while the mouse is
// over it and shows the resize cursor of its side or corner.

#include <QWidget>
#include <functional>

namespace lumora {

class MoveHandle : public QWidget
{
public:
    // handle is 1..8, clockwise from the top-left corner.
    MoveHandle(int handle, QWidget* parent);

    int Number() const { return handle_; }
    bool Highlighted() const { return highlighted_; }

    // Press, move and release, with the mouse in global coordinates.
    std::function<void(int handle, QMouseEvent&)> OnPress;
    std::function<void(int handle, QMouseEvent&)> OnMove;
    std::function<void(int handle, QMouseEvent&)> OnRelease;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int handle_;
    bool highlighted_ = false;
};

} // namespace lumora
