#pragma once
// What the depth-map window tests share: a started program with the
// window in front, objects put in as the model would make them, and mouse
// events sent to the drawing area and the handles as the user makes them.

#include "ui/shell/shell_test_support.h"

#include "depthmap/depth_composition.h"
#include "depthmap/depth_objects.h"
#include "history/history_list_dm.h"
#include "rendering/lumo_pixelengine256.h"
#include "ui/depthmap/attribute_panel.h"
#include "ui/depthmap/depth_canvas.h"
#include "ui/depthmap/depth_composer_view.h"
#include "ui/depthmap/move_handle.h"
#include "ui/depthmap/object_tree_view.h"
#include "ui/depthmap/tool_palettes.h"

#include <QAction>
#include <QMouseEvent>
#include <QSpinBox>

namespace lumora::test {

class VorlageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(program.Started());
        Window().resize(1000, 760);
        Window().RepaintStage();
        Settle();
    }
    ProgramContext& Context() { return program.Program(); }
    TVorlage& Window() { return Context().Vorlage(); }
    DepthObjects& Objects() { return program.CurrentProject().Depth; }
    DepthCanvas& Canvas() { return *Window().Canvas(); }
    void Settle() { QCoreApplication::processEvents(); }

    // A rectangle (kind 1) from (x, y) of w x h at depth, as the rectangle
    // tool makes it, the window told; answers its index.
    int32_t AddRectangle(int x, int y, int w, int h, uint8_t depth = 200)
    {
        EXPECT_TRUE(Objects().AddObject(x, y, x + w, y + h, 1));
        Tool_dm* object = Objects().At(Objects().Count() - 1);
        object->Depth = depth;
        Objects().DeselectAll();
        Window().RepaintStage();
        return Objects().Count() - 1;
    }

    void Mouse(QWidget& target, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::KeyboardModifiers modifiers)
    {
        const QPointF local(at);
        const QPointF global(target.mapToGlobal(at));
        const Qt::MouseButtons buttons =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, local, global, type == QEvent::MouseMove ? Qt::NoButton : button,
                          buttons, modifiers);
        QApplication::sendEvent(&target, &event);
    }
    // A click at a map pixel.
    void Click(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        Mouse(Canvas(), QEvent::MouseButtonPress, at, Qt::LeftButton, modifiers);
        Mouse(Canvas(), QEvent::MouseButtonRelease, at, Qt::LeftButton, modifiers);
        Settle();
    }
    // A drag over the map through a middle point.
    void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        Mouse(Canvas(), QEvent::MouseButtonPress, from, Qt::LeftButton, modifiers);
        Mouse(Canvas(), QEvent::MouseMove, (from + to) / 2, Qt::LeftButton, modifiers);
        Mouse(Canvas(), QEvent::MouseMove, to, Qt::LeftButton, modifiers);
        Mouse(Canvas(), QEvent::MouseButtonRelease, to, Qt::LeftButton, modifiers);
        Settle();
    }
    // Handle k dragged by (dx, dy).
    void DragHandle(int k, int dx, int dy)
    {
        MoveHandle& handle = *Window().ComposerView()->Handle(k);
        ASSERT_TRUE(handle.isVisibleTo(Window().ComposerView()));
        const QPoint grab(5, 5);
        Mouse(handle, QEvent::MouseButtonPress, grab, Qt::LeftButton, Qt::NoModifier);
        Mouse(handle, QEvent::MouseMove, grab + QPoint(dx / 2, dy / 2), Qt::LeftButton,
              Qt::NoModifier);
        Mouse(handle, QEvent::MouseMove, grab + QPoint(dx, dy), Qt::LeftButton, Qt::NoModifier);
        Mouse(handle, QEvent::MouseButtonRelease, grab + QPoint(dx, dy), Qt::LeftButton,
              Qt::NoModifier);
        Settle();
    }

    std::vector<int32_t> SelectedIndices()
    {
        std::vector<int32_t> selected;
        for (int32_t i = 0; i < Objects().Count(); ++i) {
            if (Objects().At(i)->Selected)
                selected.push_back(i);
        }
        return selected;
    }
    Box Bounds(int32_t index) { return Objects().At(index)->Bounds(); }
    // The list index of the first object of the kind; -1 if none.
    int32_t IndexOfKind(int32_t kind)
    {
        for (int32_t i = 0; i < Objects().Count(); ++i) {
            if (Objects().At(i)->Kind == kind)
                return i;
        }
        return -1;
    }

    // The map composed anew from the objects, to compare with what the
    // window shows.
    QImage ComposedMap()
    {
        TPixelEngine256 map(Objects().VorlageWidth, Objects().VorlageHeight);
        Paint_Vorlage(Objects(), map);
        return map.ToQImage();
    }

    QAction* Action(const char* name)
    {
        auto* action = Window().findChild<QAction*>(QString::fromLatin1(name));
        EXPECT_NE(action, nullptr) << name;
        return action;
    }
    template <typename T> T* Child(const char* name)
    {
        auto* child = Window().findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        Press(Window(), key, modifiers);
        Settle();
    }
    // Types into a panel field and presses Return, as the user does.
    void Type(const char* field, int value)
    {
        auto* edit = Child<QSpinBox>(field);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QString::number(value));
        QTest::keyClick(edit, Qt::Key_Return);
        Settle();
    }

    TestProgram program;
};

} // namespace lumora::test
