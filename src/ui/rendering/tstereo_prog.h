#pragma once
// The render progress dialog: the three preparation steps of a render as
// display-only ticks, the rows computed so far on a bar and a counter, and
// "Abbruch" (or Esc) to cancel the render. The render is driven from the
// user-interface thread, so the dialog paints itself at once after every
// report and takes the user's input when the render asks whether it is
// cancelled.

#include "project/render_progress.h"

#include <QDialog>
#include <QElapsedTimer>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace lumora {

class TStereo_Prog : public QDialog, public RenderProgress
{
public:
    explicit TStereo_Prog(QWidget* parent = nullptr);

    void Begin(int maximum) override;
    void StepDone(RenderStep step) override;
    void SetPosition(int row) override;
    void End() override;
    bool CancelRequested() override;

    // Esc asks the render to stop; the render closes the dialog.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCheckBox* AddStep(const QString& name, const QString& caption);
    QCheckBox* StepBox(RenderStep step) const;
    void ShowRow(int row);
    void PaintNow();
    void RequestCancel();

    QCheckBox* vorlageErzeugen_ = nullptr;
    QCheckBox* kachelErzeugen_ = nullptr;
    QCheckBox* renderingVorbereiten_ = nullptr;
    QProgressBar* bar_ = nullptr;
    QLabel* rowCounter_ = nullptr;
    QPushButton* abbruch_ = nullptr;
    int shownPercent_ = -1;
    bool cancelRequested_ = false;
    QElapsedTimer sinceInput_; // since the user's input was last taken
};

} // namespace lumora
