/*
 * Lets the player pick a table background picture and colour from two lists, with a framed preview
 * of the picture. Show fills the lists from the record and Retranslate writes their texts. A row
 * change calls Chosen, which loads the choice into the editor's preview pictures, writes it to the
 * record and hands it to the editor for both table and menu. DrawPreview then paints whatever
 * background the editor's pictures hold, so the preview follows the record rather than the rows.
 */
#include "shell/options/pages.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "lang/qword.h"
#include "shell/options/editor.h"

namespace rovan::shell::options {

using lang::W;

namespace {

// Pictures 1..10 and colours 0..6, in list order.
constexpr std::array<const char*, 10> PictureWords = {"Sun",  "Felt",   "Gradient", "Cloth", "Carpet#2",
                                                      "Tree", "Casino", "Pattern",  "Silk",  "Ornament"};
constexpr std::array<const char*, 7> ColourWords = {"Green",      "Red",       "Orang", "Yellow",
                                                    "Light-Blue", "Dark Blue", "Violet"};

constexpr std::array<Caption, 2> Captions = {{
    {"GroupBackground", "Background"},
    {"LabelColour", "Colour"},
}};

}  // namespace

BackgroundPage::BackgroundPage(OptionsEditor& editor) : OptionsPage(editor, "PageBackground") {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 10, 10, 10);
    auto* group = Named<QGroupBox>("GroupBackground", this);
    auto* grid = new QGridLayout(group);
    Pictures = Named<QListWidget>("ListBackground", group);
    // The rows start without text and Retranslate fills them from PictureWords, so the array's
    // size fixes the row count; the colour list is built the same way.
    for (std::size_t i = 0; i < PictureWords.size(); ++i) Pictures->addItem(QString());
    grid->addWidget(Pictures, 0, 0, 2, 1);
    grid->addWidget(NewLabel("LabelColour", group), 0, 1);
    Colours = Named<QListWidget>("ListColour", group);
    for (std::size_t i = 0; i < ColourWords.size(); ++i) Colours->addItem(QString());
    grid->addWidget(Colours, 1, 1);
    Preview = Named<QLabel>("BackgroundPicture", group);
    Preview->setFixedSize(152, 100);
    grid->addWidget(Preview, 0, 2, 2, 1, Qt::AlignCenter);
    column->addWidget(group, 1);
    connect(Pictures, &QListWidget::currentRowChanged, this, [this] { Chosen(); });
    connect(Colours, &QListWidget::currentRowChanged, this, [this] { Chosen(); });
}

void BackgroundPage::Show() {
    const Settings& s = E.S;
    // The record counts pictures from 1 and the list from 0, and the value is clamped first:
    // Background 0 shows row 0, and 12 shows row 9.
    Pictures->setCurrentRow(std::clamp(s.Background, 1, static_cast<int>(PictureWords.size())) - 1);
    Colours->setCurrentRow(std::clamp(s.BackgroundColour, 0, static_cast<int>(ColourWords.size()) - 1));
    // Two purple designs leave nothing for the background lists to colour.
    const bool bothPurple = s.MenuDesign == 1 && s.TableDesign == 1;
    Pictures->setEnabled(!bothPurple);
    Colours->setEnabled(!bothPurple);
}

void BackgroundPage::Retranslate() {
    SetCaptions(*this, Captions);
    for (std::size_t i = 0; i < PictureWords.size(); ++i)
        Pictures->item(static_cast<int>(i))->setText(W(PictureWords[i]));
    for (std::size_t i = 0; i < ColourWords.size(); ++i) Colours->item(static_cast<int>(i))->setText(W(ColourWords[i]));
}

void BackgroundPage::Chosen() {
    // Show sets the rows while the editor is filling, and without this return each row it set
    // would load and write back the value just shown.
    if (E.Filling()) return;
    const int row = Pictures->currentRow(), colourRow = Colours->currentRow();
    if (row < 0 || colourRow < 0) return;
    // Background is row + 1, so row 2 gives picture 3; the values are written to the record as
    // they stand after the load.
    int design = 0, background = row + 1, colour = colourRow;
    QStringList missing;
    E.Cards().LoadTableBackground(false, design, background, colour, true, QSize(760, 500), missing);
    E.S.Background = background;
    E.S.BackgroundColour = colour;
    // A picture that could not be loaded: the lists go back to the one in use.
    E.PicturesChosen(missing, true);
}

void BackgroundPage::DrawPreview() {
    const QImage& background = E.Cards().Background();
    QPixmap bg(Preview->size());
    // Dark green is what shows when no background image is loaded, and the frame is drawn only
    // over a real image.
    bg.fill(Qt::darkGreen);
    if (!background.isNull()) {
        QPainter p(&bg);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(bg.rect(), background);
        p.setPen(QColor(0x40, 0x30, 0x20));
        // The rect is shrunk by one pixel at the right and bottom so that the one-pixel frame
        // lands inside the pixmap.
        p.drawRect(bg.rect().adjusted(0, 0, -1, -1));
    }
    Preview->setPixmap(bg);
}

}  // namespace rovan::shell::options
