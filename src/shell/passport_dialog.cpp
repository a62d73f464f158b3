/*
 * A passport editor that writes the nick, city, country and sex straight into the settings object
 * it was given. Each change to nick or city goes to TextsChanged, which judges both texts, paints
 * the two lamps, enables Ok and copies the texts into settings only while neither is red. An event
 * filter on the two edits swallows printable keys that carry a refused character. The continent
 * combo and the country list share the Filling flag, so refills and selections made by the code do
 * not write a country code. done will not close the dialog while a field is red.
 */
#include "shell/passport_dialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

#include "engine/name_signs.h"
#include "lang/catalogue.h"
#include "lang/qword.h"
#include "shell/countries.h"
#include "table/cards_button.h"
#include "table/dialogs.h"
#include "table/pictures.h"
#include "table/words.h"

namespace rovan::shell {

using lang::W;

namespace {

// Covers 0x0410..0x044F, the 64 letters А..я, plus Ё (0x0401) and ё (0x0451), which lie outside
// that block; other Cyrillic code points return false.
bool IsCyrillic(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x0410 && u <= 0x044F) || u == 0x0401 || u == 0x0451;  // А..я, Ё, ё
}

}  // namespace

using table::FromCp1251;
using table::ToCp1251;

// ASCII letters and digits pass directly; every other character passes only if IsNickSign or
// IsCyrillic accepts it.
bool PassportCharAllowed(QChar c) {
    const char16_t u = c.unicode();
    if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9')) return true;
    return IsNickSign(u) || IsCyrillic(c);
}

// Length is counted in QChar units and checked first, so "A" is red before its characters are
// looked at. Any refused character returns red at once; otherwise the result is yellow if at least
// one Cyrillic letter was seen. Examples with limit 12: "Ivan" gives green, "Иван1" gives yellow,
// and a 13-character nick gives red.
PassportGrade JudgePassportText(const QString& text, int limit) {
    if (text.size() < 2 || text.size() > limit) return PassportGrade::Red;
    bool cyrillic = false;
    for (QChar c : text) {
        if (!PassportCharAllowed(c)) return PassportGrade::Red;
        cyrillic = cyrillic || IsCyrillic(c);
    }
    return cyrillic ? PassportGrade::Yellow : PassportGrade::Green;
}

// Green breaks out to the trailing return, so that return also answers for any value outside the
// enum.
QString LampPicture(PassportGrade grade) {
    switch (grade) {
        case PassportGrade::Red: return QStringLiteral("LampR24");
        case PassportGrade::Yellow: return QStringLiteral("LampY24");
        case PassportGrade::Green: break;
    }
    return QStringLiteral("LampG24");
}

TFormPassport::TFormPassport(Settings& settings, QWidget* parent) : QDialog(parent), S(settings) {
    table::StyleDialog(this);
    setWindowTitle(W("Passport"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(18, 14, 18, 14);
    column->setSpacing(8);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(6);
    // Builds one row: a caption, an edit capped at `limit` characters, and a 24x24 lamp. Object
    // names come from the word, e.g. "EditNick" and "LampNick". The stored value is converted from
    // Windows-1251 for display.
    auto field = [&](int row, const char* word, int limit, const std::string& value, QLabel*& lamp) {
        grid->addWidget(new QLabel(W(word), this), row, 0);
        auto* edit = new QLineEdit(FromCp1251(value), this);
        edit->setObjectName(QStringLiteral("Edit") + QLatin1String(word));
        edit->setMaxLength(limit);
        edit->installEventFilter(this);
        grid->addWidget(edit, row, 1);
        lamp = new QLabel(this);
        lamp->setObjectName(QStringLiteral("Lamp") + QLatin1String(word));
        lamp->setFixedSize(24, 24);
        grid->addWidget(lamp, row, 2);
        connect(edit, &QLineEdit::textChanged, this, &TFormPassport::TextsChanged);
        return edit;
    };
    Nick = field(0, "Nick", PassportNickLimit, S.PassportNick, NickLampLabel);
    City = field(1, "City", PassportCityLimit, S.PassportCity, CityLampLabel);
    grid->setColumnStretch(1, 1);
    column->addLayout(grid);

    column->addWidget(new QLabel(W("Country"), this));
    Continents = new QComboBox(this);
    Continents->setObjectName(QStringLiteral("ComboContinent"));
    for (int c = 1; c <= ContinentCount; ++c) Continents->addItem(W(ContinentWord(c)));
    column->addWidget(Continents);
    Countries = new QListWidget(this);
    Countries->setObjectName(QStringLiteral("ListCountry"));
    Countries->setMinimumHeight(150);
    column->addWidget(Countries, 1);

    auto* sexRow = new QHBoxLayout;
    sexRow->addWidget(new QLabel(W("Sex"), this));
    Sex = new QButtonGroup(this);
    Sex->setObjectName(QStringLiteral("GroupSex"));
    auto* male = new QRadioButton(W("Male"), this);
    male->setObjectName(QStringLiteral("RadioMale"));
    auto* female = new QRadioButton(W("Female"), this);
    female->setObjectName(QStringLiteral("RadioFemale"));
    Sex->addButton(male, 0);
    Sex->addButton(female, 1);
    (S.PassportSex == "W" ? female : male)->setChecked(true);
    sexRow->addWidget(male);
    sexRow->addWidget(female);
    sexRow->addStretch(1);
    column->addLayout(sexRow);
    // Button id 1 is female and stores "W"; id 0 stores "M".
    connect(Sex, &QButtonGroup::idClicked, this,
            [this](int id) { S.PassportSex = std::string(1, id == 1 ? 'W' : 'M'); });

    Ok = table::MakeDialogButton(W("Ok"), this);
    Ok->setObjectName(QStringLiteral("ButtonOk"));
    Ok->setMinimumWidth(120);
    Ok->setDefault(true);
    column->addWidget(Ok, 0, Qt::AlignHCenter);
    connect(Ok, &QPushButton::clicked, this, &QDialog::accept);

    // The combo's index 0 holds continent 1. If the stored code does not split, the dialog shows
    // continent 1, row 0.
    int continent = 1, number = 1;
    if (!SplitCountryCode(S.PassportCountry, continent, number)) {
        continent = 1;
        number = 0;
    }
    // The list signals are connected only after this first selection, so showing the stored
    // country never rewrites S.PassportCountry.
    Filling = true;
    Continents->setCurrentIndex(continent - 1);
    FillCountries(continent);
    Countries->setCurrentRow(number);
    Filling = false;
    connect(Continents, &QComboBox::currentIndexChanged, this, &TFormPassport::ContinentChosen);
    connect(Countries, &QListWidget::currentRowChanged, this, &TFormPassport::CountryChosen);

    // Run once so the lamps and Ok reflect the loaded texts; when both are acceptable, the texts
    // are also written back to settings.
    TextsChanged();
    setMinimumWidth(340);
}

// Row n holds country n of the continent, for n = 0..HighestCountry inclusive, so a row index maps
// straight back through CountryCode. Filling is saved and restored rather than cleared, so a call
// inside an already guarded block does not end that guard early. Without the guard, clear() and
// addItem would fire currentRowChanged into CountryChosen while the old continent is still
// current.
void TFormPassport::FillCountries(int continent) {
    const bool old = Filling;
    Filling = true;
    Countries->clear();
    for (int n = 0; n <= HighestCountry(continent); ++n) {
        const std::string_view name = CountryName(CountryOf(continent, n), lang::CurrentLanguage());
        Countries->addItem(QString::fromUtf8(name.data(), qsizetype(name.size())));
    }
    Filling = old;
}

// The index is 0-based, so choosing the third entry gives index 2 and stores CountryCode(3, 0).
// Index -1 (an emptied combo) is ignored. Row 0 is then selected under Filling, so CountryChosen
// does not store the code a second time.
void TFormPassport::ContinentChosen(int index) {
    if (Filling || index < 0) return;
    // A new continent starts at its "Unknown" country.
    S.PassportCountry = CountryCode(index + 1, 0);
    FillCountries(index + 1);
    Filling = true;
    Countries->setCurrentRow(0);
    Filling = false;
}

// If CountryCode returns an empty string, the stored country stays unchanged.
void TFormPassport::CountryChosen(int row) {
    if (Filling || row < 0) return;
    const std::string code = CountryCode(Continents->currentIndex() + 1, row);
    if (!code.empty()) S.PassportCountry = code;
}

// Runs on every edit of either field. The lamp names are kept so NickLamp and CityLamp can report
// them. Both texts are written together and only when neither is red, so while a field is red the
// settings keep the last acceptable pair.
void TFormPassport::TextsChanged() {
    const PassportGrade nick = NickGrade();
    const PassportGrade city = CityGrade();
    NickLampName = LampPicture(nick);
    CityLampName = LampPicture(city);
    NickLampLabel->setPixmap(table::PicturePixmap(NickLampName, QSize(24, 24)));
    CityLampLabel->setPixmap(table::PicturePixmap(CityLampName, QSize(24, 24)));
    const bool acceptable = Acceptable();
    Ok->setEnabled(acceptable);
    if (acceptable) {
        S.PassportNick = ToCp1251(Nick->text());
        S.PassportCity = ToCp1251(City->text());
    }
}

// Yellow counts as acceptable; only red blocks.
bool TFormPassport::Acceptable() const {
    return NickGrade() != PassportGrade::Red && CityGrade() != PassportGrade::Red;
}

// Ok, Escape and closing the window all pass through done. While a field is red the close is
// refused and focus moves to the nick if it is red, otherwise to the city.
void TFormPassport::done(int result) {
    if (!Acceptable()) {
        (NickGrade() == PassportGrade::Red ? Nick : City)->setFocus();
        return;
    }
    QDialog::done(result);
}

// Only key presses on the two edits are examined. Keys without printable text, such as arrows and
// backspace, pass through. A printable key holding any refused character is swallowed by returning
// true. Text pasted with Ctrl+V arrives as a control code and passes here, but TextsChanged still
// judges it red.
bool TFormPassport::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == Nick || watched == City) && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Editing keys carry no printable text (backspace's is a control code).
        const bool printable = !text.isEmpty() && text.at(0).isPrint();
        if (printable) {
            for (QChar c : text)
                if (!PassportCharAllowed(c)) return true;  // refused
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace rovan::shell
