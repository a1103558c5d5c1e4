#pragma once
// RulerScrollBox: a scroll box (LumoScrollBox1) with a ruler along its top
// (LumoRuler1) and its left edge (LumoRuler2). The rulers count from one
// point of the scrolled content, the picture's pixel 0, wherever scrolling
// and centring put it. Content smaller than the view is centred.

#include <QPoint>
#include <QWidget>

class QScrollArea;

namespace lumora {

class LumoRuler;

class RulerScrollBox : public QWidget
{
public:
    explicit RulerScrollBox(QWidget* parent = nullptr);

    QScrollArea* ScrollArea() const { return scroll_; }
    LumoRuler* TopRuler() const { return top_; }
    LumoRuler* LeftRuler() const { return left_; }

protected:
    // The content of the scroll box, and the point of origin (in its own
    // pixels) where the rulers count 0.
    void SetContent(QWidget* content, QWidget* origin, QPoint at);
    // Both scroll positions back to 0.
    void ScrollToTopLeft();
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FollowScrolling();

    QScrollArea* scroll_ = nullptr;
    LumoRuler* top_ = nullptr;
    LumoRuler* left_ = nullptr;
    QWidget* origin_ = nullptr;
    QPoint at_;
};

} // namespace lumora
