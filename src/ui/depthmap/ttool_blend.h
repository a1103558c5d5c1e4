#pragma once
// TTool_Blend: the blend dialog (kind 18). "Holen 1" and "Holen 2" load a
// picture file as the foreground and the background, "Malen" blends them
// in the chosen one of sixteen modes into the result. The blend object
// keeps the result, the mode and "Transparent zeichnen", but draws nothing
// into the depth map and stores only its base record.

#include "common/numeric.h"
#include "ui/widgets/lumo_dialog.h"

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;

namespace lumora {

class FileDialogs;
class ShapePreview;
class TPixelEngine;
class Tool_dm_Blend;

class TTool_Blend : public LumoDialog
{
public:
    static constexpr char kHelpPage[] = "dm_tool_blend.l2h";
    static constexpr int kBoxSize = 128;

    explicit TTool_Blend(QWidget* parent = nullptr);
    ~TTool_Blend() override;

    void SetServices(std::function<FileDialogs&()> fileDialogs,
                     std::function<void(const QString&)> tell);

    // For a new object in rect: mode "Addition", not transparent; "OK"
    // answers the object with the blend of the pictures loaded (Id 0 and
    // no name yet), cancel nothing.
    std::unique_ptr<Tool_dm_Blend> ExecuteNew(const IntRect& rect);
    // On an object: its mode, switch and result; "OK" keeps what is shown
    // in it (none of it is stored in the project), cancel changes nothing.
    bool Execute(Tool_dm_Blend& object);

    // The result of the last "Malen" (or OK); null before.
    const TPixelEngine* Result() const { return result_.get(); }

private:
    void Fetch(std::unique_ptr<TPixelEngine>& picture, ShapePreview* box);
    void Paint();
    void ShowIn(ShapePreview* box, const TPixelEngine* picture);
    void Reset(int mode, bool transparent, const TPixelEngine* result);

    ShapePreview* foregroundBox_ = nullptr;
    ShapePreview* backgroundBox_ = nullptr;
    ShapePreview* resultBox_ = nullptr;
    QComboBox* modes_ = nullptr;
    QCheckBox* transparent_ = nullptr;
    std::unique_ptr<TPixelEngine> foreground_;
    std::unique_ptr<TPixelEngine> background_;
    std::unique_ptr<TPixelEngine> result_;
    std::function<FileDialogs&()> fileDialogs_;
    std::function<void(const QString&)> tell_;
};

} // namespace lumora
