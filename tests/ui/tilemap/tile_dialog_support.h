#pragma once
// What the tile dialog tests share: the started program with the tile-map
// window in front, the dialogs' controls read and set as a user does, and
// a tile object's record bytes.

#include "ui/dialogs/dialog_test_support.h"
#include "ui/shell/shell_test_support.h"

#include "stream/project_stream_writer.h"
#include "tilemap/tile_map.h"
#include "tilemap/tile_tm.h"

#include <QSpinBox>
#include <vector>

namespace lumora::test {

// What the project file would hold of the object.
inline std::vector<uint8_t> TileRecord(const Tile_tm& tile)
{
    ProjectStreamWriter writer;
    tile.SaveToStream(writer, 90);
    return writer.Data();
}

inline int FieldValue(const QWidget& dialog, const char* name)
{
    const auto* field = Child<QSpinBox>(dialog, name);
    return field ? field->value() : -1;
}

// Every pixel of the picture has the colour.
inline bool Uniform(const QImage& picture, QRgb colour)
{
    if (picture.isNull())
        return false;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if ((picture.pixel(x, y) & 0xFFFFFF) != (colour & 0xFFFFFF))
                return false;
    return true;
}

class TileWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(program.Started());
        Press(Context().Vorlage(), Qt::Key_F3);
        ASSERT_TRUE(Window().isVisible());
    }
    ProgramContext& Context() { return program.Program(); }
    Project& CurrentProject() { return program.CurrentProject(); }
    TKachel& Window() { return Context().Kachel(); }
    TileMap& Tiles() { return program.CurrentProject().Tiles; }
    void ClearFlags()
    {
        CurrentProject().SetModified(false);
        CurrentProject().SetOutOfDate(false);
    }
    // A key of the tile-map window, with the dialog it opens answered.
    void PressAnswered(int key, Qt::KeyboardModifiers modifiers,
                       std::function<void(QDialog&)> answer)
    {
        AnswerModal(std::move(answer));
        Press(Window(), key, modifiers);
    }
    void ClickAnswered(const char* button, std::function<void(QDialog&)> answer)
    {
        auto* target = Window().findChild<QPushButton*>(QString::fromLatin1(button));
        ASSERT_NE(target, nullptr) << button;
        AnswerModal(std::move(answer));
        QTest::mouseClick(target, Qt::LeftButton);
    }

    TestProgram program;
};

} // namespace lumora::test
