#pragma once

// The account window: create an account, log in and out, remember the login
// in the user file, count the games for the account; the account's results
// for this game, the account rating's top ten, and the public profile with
// the photo. Every call runs while the window stays usable; its buttons wait
// for the call on its way.

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include "shell/account.h"
#include "shell/web_window.h"

namespace rovan::shell {

class TFAcc1 : public WebWindow {
    Q_OBJECT

public:
    // `language` picks the country names.
    TFAcc1(AccountSession& account, int language, QWidget* parent = nullptr);

    // Controls by object name: "EditNick", "EditPassword", "EditCity",
    // "ComboContinent", "ComboCountry", "ComboSex", "EditEMail",
    // "CheckRating", "CheckHide", "ButtonCreate", "ButtonLogin", "ButtonSave",
    // "ButtonDelete", "ButtonProfile", "Star", "Tabs", "TableTop", "Photo".
    QPushButton* LoginButton() const { return BLogin; }
    QPushButton* CreateButton() const { return BCreate; }
    QTabWidget* Tabs() const { return TabsWidget; }
    QTableWidget* TopTen() const { return TopTable; }
    const QImage& PhotoShown() const { return PhotoImage; }
    // The results tab's values, in order: games, best, rating, cycles, games
    // in the cycle, score, place.
    QStringList Results() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildAccountTab();
    void BuildResultsTab();
    void BuildTopTab();
    void BuildAboutTab();
    void UpdateControls() override;
    void FieldsChanged();
    void FillCountries(int continent, int number);
    void ShowUser();
    void ShowRecord();
    void ShowProfile();
    void ShowStar();

    void LoginClicked();
    void CreateClicked();
    void SaveClicked();
    void DeleteClicked();
    void RatingToggled(bool on);
    void ProfileClicked();
    void TabChosen(int index);

    // The steps after a log-in or a registration, one call after another:
    // the account's record and place, the count of accounts, the photo, the profile.
    void ReadRecord();
    void ReadPlace();
    void ReadCount();
    void ReadPhoto();
    void ReadProfile();
    void ReadTopTen();

    web::TVokUser FromFields() const;

    AccountSession& Account;
    int Language = 0;
    bool Filling = false;
    bool TopRead = false;
    int MemberCount = -1;  // accounts of the club, -1 until read

    QTabWidget* TabsWidget = nullptr;
    QLineEdit *Nick = nullptr, *Password = nullptr, *City = nullptr, *EMail = nullptr;
    QComboBox *Continent = nullptr, *Country = nullptr, *Sex = nullptr;
    QCheckBox *PlayRating = nullptr, *HidePassword = nullptr;
    QPushButton *BCreate = nullptr, *BLogin = nullptr, *BSave = nullptr, *BDelete = nullptr, *BProfile = nullptr;
    QLabel* Star = nullptr;
    QLabel* Members = nullptr;
    std::array<QLabel*, 7> ResultValues{};
    QTableWidget* TopTable = nullptr;
    std::array<QLabel*, 14> ProfileValues{};
    QLabel* Photo = nullptr;
    QImage PhotoImage;
};

}  // namespace rovan::shell
