#pragma once

// The passport: the nick and city other players see at the world tables, the
// country and the sex. Each of nick and city is judged as it is typed and a
// lamp beside it shows the judgement; keys outside the allowed set are
// refused. OK (and closing at all) needs both fields at least yellow.

#include <QDialog>
#include <QLineEdit>
#include <QString>

#include "store/settings.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QListWidget;

namespace rovan::table {
class TVokCardsButton;
}

namespace rovan::shell {

// Red: refused (empty, one character, longer than the limit, or a character
// outside the allowed set). Yellow: valid but holding a Cyrillic letter.
// Green: valid.
enum class PassportGrade { Red, Yellow, Green };

inline constexpr int PassportNickLimit = 12;
inline constexpr int PassportCityLimit = 15;

// Latin letters, digits, "!", "(", ")", ",", "-", ".", "@", "_" and the
// Cyrillic letters of Windows-1251 (А..я, Ё, ё). The blank is not allowed.
bool PassportCharAllowed(QChar c);
PassportGrade JudgePassportText(const QString& text, int limit);
// The lamp picture of a grade: "LampR24", "LampY24", "LampG24".
QString LampPicture(PassportGrade grade);

class TFormPassport : public QDialog {
    Q_OBJECT

public:
    // Edits the passport fields of `settings` directly.
    explicit TFormPassport(Settings& settings, QWidget* parent = nullptr);

    // The controls have object names: "EditNick", "EditCity", "ComboContinent",
    // "ListCountry", the sex group "GroupSex" with "RadioMale" and
    // "RadioFemale", and "ButtonOk".
    PassportGrade NickGrade() const { return JudgePassportText(Nick->text(), PassportNickLimit); }
    PassportGrade CityGrade() const { return JudgePassportText(City->text(), PassportCityLimit); }
    // The lamp picture each field shows now.
    QString NickLamp() const { return NickLampName; }
    QString CityLamp() const { return CityLampName; }

public slots:
    void done(int result) override;  // refused while a field is red

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void TextsChanged();
    void ContinentChosen(int index);
    void CountryChosen(int row);
    void FillCountries(int continent);
    bool Acceptable() const;

    Settings& S;
    QLineEdit* Nick = nullptr;
    QLineEdit* City = nullptr;
    QLabel* NickLampLabel = nullptr;
    QLabel* CityLampLabel = nullptr;
    QString NickLampName, CityLampName;
    QComboBox* Continents = nullptr;
    QListWidget* Countries = nullptr;
    QButtonGroup* Sex = nullptr;
    table::TVokCardsButton* Ok = nullptr;
    bool Filling = false;
};

}  // namespace rovan::shell
