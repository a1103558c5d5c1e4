#pragma once
// TTool_PlugIn: the plug-in dialog (kind 17). It lists the usable plug-ins
// of the "PlugIns" folder, previews the chosen script at 408 x 258 in a box
// half that size, lets the user choose the "Image Number" passed to the
// script, and shows the plug-in's name, description and author lines. A
// script error appears in the message box with the interpreter's text; OK
// creates or changes nothing while the script fails.

#include "common/numeric.h"
#include "ui/widgets/lumo_dialog.h"

#include <functional>
#include <memory>

class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QSpinBox;

namespace lumora {

class DepthObjects;
class PlugInDialogModel;
class ShapePreview;
class Tool_dm_PlugIn;

class TTool_PlugIn : public LumoDialog
{
public:
    static constexpr char kHelpPage[] = "dm_tool_plugin.l2h";

    explicit TTool_PlugIn(QWidget* parent = nullptr);
    ~TTool_PlugIn() override;

    // Lists the plug-ins of folder; failures are told through tell.
    void SetPlugInFolder(const QString& folder);
    void SetTell(std::function<void(const QString&)> tell) { tell_ = std::move(tell); }

    // For a new object over rect: the first plug-in of the list read and
    // "Image Number" 0; "OK" appends the object to objects and answers true.
    bool ExecuteNew(const IntRect& rect, DepthObjects& objects);
    // On an object: its script, lines and image number; "OK" writes the
    // shown values back, cancel keeps the old script.
    bool Execute(Tool_dm_PlugIn& object);

    const PlugInDialogModel& Model() const { return *model_; }

protected:
    void accept() override;
    void showEvent(QShowEvent* event) override;

private:
    bool Run();
    void ShowModel();
    void ShowPreview();
    void Choose(int row);
    void Tell(const QString& text) const;
    // Runs the preview, telling a script error; false on an error.
    bool RepaintPreview();

    std::unique_ptr<PlugInDialogModel> model_;
    QListWidget* list_ = nullptr;
    ShapePreview* preview_ = nullptr;
    QSpinBox* imageNumber_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* author_ = nullptr;
    QLineEdit* country_ = nullptr;
    QLineEdit* eMail_ = nullptr;
    QLineEdit* internet_ = nullptr;
    QPlainTextEdit* description_ = nullptr;
    std::function<void(const QString&)> tell_;
    bool showing_ = false;
    bool editing_ = false;
};

} // namespace lumora
