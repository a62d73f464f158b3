#include "shell/options/pages.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "lang/qword.h"
#include "shell/options/editor.h"
#include "table/cards_button.h"
#include "table/dialogs.h"
#include "table/pictures.h"

namespace rovan::shell::options {

namespace {

// The packs whose buttons the page shows, in two columns of three.
constexpr std::array<const char*, 6> Packs = {"VokCards06A.dll", "VokCards06B.dll", "VokCards06C.dll",
                                              "VokBackG03.dll",  "VokCGraph1.dll",  "VokCVoice3.dll"};

constexpr std::array<Caption, 4> Captions = {{
    {"LabelPacks", "Graphics packs"},
    {"GroupRadio", "Reading the list of radio stations"},
    {"RadioServer", "From the server"},
    {"RadioDisk", "From disk"},
}};

}  // namespace

PacksPage::PacksPage(OptionsEditor& editor) : OptionsPage(editor, "PagePacks") {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 10, 10, 10);
    column->addWidget(NewLabel("LabelPacks", this));
    // One button per pack: a lamp says whether it is installed. Fetching a
    // missing pack is not part of this program, so the buttons stay disabled.
    auto* packs = new QGridLayout;
    packs->setHorizontalSpacing(8);
    for (std::size_t i = 0; i < Packs.size(); ++i) {
        const QString name = Latin(Packs[i]);
        auto* button = table::MakeDialogButton(name, this);
        button->setObjectName(QStringLiteral("ButtonPack%1").arg(i + 1));
        button->setEnabled(false);
        button->setMinimumWidth(170);
        auto* lamp = new QLabel(this);
        lamp->setObjectName(QStringLiteral("LampPack%1").arg(i + 1));
        const bool present = !E.Cards().FindPack(name).isEmpty();
        lamp->setPixmap(
            table::PicturePixmap(present ? QStringLiteral("LampG24") : QStringLiteral("LampR24"), QSize(24, 24)));
        const int row = static_cast<int>(i % 3), col = static_cast<int>(i / 3) * 2;
        packs->addWidget(lamp, row, col);
        packs->addWidget(button, row, col + 1);
    }
    packs->setColumnStretch(1, 1);
    packs->setColumnStretch(3, 1);
    column->addLayout(packs);
    auto* radio = Named<QGroupBox>("GroupRadio", this);
    auto* items = new QVBoxLayout(radio);
    auto* group = new QButtonGroup(this);
    for (const char* name : {"RadioServer", "RadioDisk"}) {
        auto* item = Named<QRadioButton>(name, radio);
        group->addButton(item);
        items->addWidget(item);
    }
    column->addWidget(radio);
    // The program has no radio: the choice of its station list is kept but not shown.
    radio->hide();
    column->addStretch(1);
}

void PacksPage::Retranslate() { SetCaptions(*this, Captions); }

}  // namespace rovan::shell::options
