/*
 * Builds the text dialog: a line edit for the text, a read-only font name with a chooser button,
 * the font size, four style checks, the text colour, an optional background colour, the anchor and
 * two margins. Each control writes into the working Tool_ab_text and calls Changed(). The
 * background row is built by hand, pairing a checkbox caption with a ColourControls that gets its
 * chooser from the ChooseColour service. LoadControls copies the text object back into every
 * control. Within this dialog, FontName changes only through ChooseFont.
 */
#include "ui/afterburner/tafbu_text.h"

#include "afterburner/afterburner_anchor.h"
#include "afterburner/tool_ab_text.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace lumora {

namespace {
using Text = Tool_ab_text;

} // namespace

TAfBu_Text::TAfBu_Text(QWidget* parent)
    : AfBuDialog(QStringLiteral("AfBu_Text"), QStringLiteral("Text"),
                 QString::fromLatin1(kHelpPage), parent)
{
    AddCaption(0, QStringLiteral("Text"), QStringLiteral("Text:"));
    text_ = new QLineEdit(this);
    text_->setObjectName(QStringLiteral("TextEdit"));
    // The text edit fills column 1 of row 0, beside its caption.
    Grid()->addWidget(text_, 0, 1);
    connect(text_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (Loading())
            return;
        WorkingAs<Text>().Text = text;
        Changed();
    });

    AddCaption(1, QStringLiteral("Font"), QStringLiteral("Font:"));
    auto* fontLine = new QHBoxLayout;
    fontName_ = new QLineEdit(this);
    fontName_->setObjectName(QStringLiteral("FontEdit"));
    // Read-only, so the font name changes only through the button beside it.
    fontName_->setReadOnly(true);
    auto* chooseFont = new QPushButton(QStringLiteral("..."), this);
    chooseFont->setObjectName(QStringLiteral("FontButton"));
    chooseFont->setFixedWidth(28);
    fontLine->addWidget(fontName_, 1);
    fontLine->addWidget(chooseFont);
    Grid()->addLayout(fontLine, 1, 1);
    connect(chooseFont, &QPushButton::clicked, this, [this] { ChooseFont(); });

    fontSize_ = AddNumber(2, QStringLiteral("FontSize"), QStringLiteral("Font Size:"),
                          Text::kMinFontSize, Text::kMaxFontSize);
    connect(fontSize_, &QSpinBox::valueChanged, this, [this](int value) {
        if (Loading())
            return;
        WorkingAs<Text>().FontSize = value;
        Changed();
    });

    auto* styles = new QGridLayout;
    // Captures by reference to reach the styles grid while the constructor runs. Boxes go two to a
    // row, so index 2 lands at row 1, column 0.
    auto styleBox = [&](int index, const char* name, const char* caption, uint8_t Text::*flag) {
        auto* box = new QCheckBox(QString::fromUtf8(caption), this);
        box->setObjectName(QString::fromLatin1(name));
        styles->addWidget(box, index / 2, index % 2);
        // The inner lambda captures this and the member pointer by value, since it outlives the
        // constructor.
        connect(box, &QCheckBox::toggled, this, [this, flag](bool on) {
            if (Loading())
                return;
            WorkingAs<Text>().*flag = on ? 1 : 0;
            Changed();
        });
        return box;
    };
    bold_ = styleBox(0, "Fett", "Fett", &Text::Bold);
    italic_ = styleBox(1, "Kursiv", "Kursiv", &Text::Italic);
    underline_ = styleBox(2, "Unterstrichen", "Unterstrichen", &Text::Underline);
    strikeOut_ = styleBox(3, "Durchgestrichen", "Durchgestrichen", &Text::StrikeOut);
    // The style grid sits in row 3, column 1, with no caption of its own.
    Grid()->addLayout(styles, 3, 1);

    textColour_ = AddColour(4, QStringLiteral("FontColor"), QStringLiteral("Font Color:"));
    textColour_->SetOnChanged([this] {
        WorkingAs<Text>().TextColour = textColour_->Value();
        Changed();
    });
    // The checkbox serves as row 5's caption and switches only BackOn. BackColour is kept whatever
    // the check says.
    backOn_ = new QCheckBox(QStringLiteral("Background Color:"), this);
    backOn_->setObjectName(QStringLiteral("BackgroundCheck"));
    Grid()->addWidget(backOn_, 5, 0);
    connect(backOn_, &QCheckBox::toggled, this, [this](bool on) {
        if (Loading())
            return;
        WorkingAs<Text>().BackOn = on ? 1 : 0;
        Changed();
    });
    backColour_ = new ColourControls(QStringLiteral("Background"), this);
    // Without the ChooseColour service the chooser offers no colour.
    backColour_->SetChooser([this](Colour current) -> std::optional<Colour> {
        if (Services() && Services()->ChooseColour)
            return Services()->ChooseColour(current);
        return std::nullopt;
    });
    Grid()->addWidget(backColour_, 5, 1);
    backColour_->SetOnChanged([this] {
        WorkingAs<Text>().BackColour = backColour_->Value();
        Changed();
    });

    anchor_ = AddAnchorChoice(6, QStringLiteral("Anchor"), QStringLiteral("Text Ausrichtung:"));
    // No Loading() guard, as idClicked does not fire on setChecked.
    connect(anchor_, &QButtonGroup::idClicked, this, [this](int id) {
        WorkingAs<Text>().Anchor = id;
        Changed();
    });
    marginV_ =
        AddNumber(7, QStringLiteral("Vertical"), QStringLiteral("Vertical:"), 0, Text::kMaxMargin);
    connect(marginV_, &QSpinBox::valueChanged, this, [this](int value) {
        if (Loading())
            return;
        WorkingAs<Text>().MarginV = value;
        Changed();
    });
    marginH_ = AddNumber(8, QStringLiteral("Horizontal"), QStringLiteral("Hoizontal:"), 0,
                         Text::kMaxMargin);
    connect(marginH_, &QSpinBox::valueChanged, this, [this](int value) {
        if (Loading())
            return;
        WorkingAs<Text>().MarginH = value;
        Changed();
    });
    FinishLayout();
}

std::unique_ptr<Tool_ab> TAfBu_Text::NewObject() const
{
    return std::make_unique<Text>();
}

void TAfBu_Text::LoadControls()
{
    const Text& text = WorkingAs<Text>();
    text_->setText(text.Text);
    fontName_->setText(text.FontName);
    fontSize_->setValue(text.FontSize);
    bold_->setChecked(text.Bold != 0);
    italic_->setChecked(text.Italic != 0);
    underline_->setChecked(text.Underline != 0);
    strikeOut_->setChecked(text.StrikeOut != 0);
    textColour_->SetValue(text.TextColour);
    backColour_->SetValue(text.BackColour);
    backOn_->setChecked(text.BackOn != 0);
    // An Anchor value with no matching button leaves the group unchanged.
    if (QAbstractButton* button = anchor_->button(text.Anchor))
        button->setChecked(true);
    marginV_->setValue(text.MarginV);
    marginH_->setValue(text.MarginH);
}

void TAfBu_Text::ChooseFont()
{
    QFontDialog chooser(QFont(WorkingAs<Text>().FontName), this);
    chooser.setObjectName(QStringLiteral("FontDialog"));
    // Uses Qt's own font dialog rather than the platform dialog.
    chooser.setOption(QFontDialog::DontUseNativeDialog);
    // Cancelling leaves the font as it was.
    if (chooser.exec() != QDialog::Accepted)
        return;
    const QString family = chooser.selectedFont().family();
    // An empty family is ignored, so FontName is not cleared from here.
    if (family.isEmpty())
        return;
    // Only the family is taken. The size and styles chosen in the dialog are not carried over,
    // since they keep their own controls.
    WorkingAs<Text>().FontName = family;
    // fontName_ has no change handler, so it is updated directly.
    fontName_->setText(family);
    Changed();
}

} // namespace lumora
