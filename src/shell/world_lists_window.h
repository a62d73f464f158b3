#pragma once

// The world lists window: seven views of the best players. The account
// rating's top ten, the world lists of account, Windows and Android results
// (with the number of games and the player's own entry), the tournament's
// score list from the game server's table service, and the two local club
// files. Each web view is read when it is chosen.

#include <QComboBox>
#include <QTableWidget>

#include "net/server/table_service.h"
#include "shell/web_window.h"
#include "store/club.h"
#include "store/settings.h"
#include "web/services.h"

namespace rovan::shell {

class TFormServerRead : public WebWindow {
    Q_OBJECT

public:
    // `tournament` none: the tournament view shows "No Connect".
    TFormServerRead(web::WebServices& services, server::TableService* tournament, const Settings& settings,
                    const ClubFile& local, const ClubFile& net, int view = 1, QWidget* parent = nullptr);

    void ShowView(int view);  // 1..7
    int View() const { return ViewShown; }
    QTableWidget* Table() const { return List; }
    QLabel* Games() const { return GamesLine; }
    QLabel* Own() const { return OwnLine; }

private:
    void UpdateControls() override;
    void ShowRecords(const std::vector<web::TVokRecord>& records);
    void ShowClub(const ClubFile& club);
    void ReadGamesCount(int gid);
    void ReadOwnPlace(int gid);
    void Row(int row, const QString& place, const QString& nick, const std::string& sex, const QString& country,
             const QString& city, const QString& figure);

    web::WebServices& Web;
    server::TableService* Tournament;
    const Settings& S;
    const ClubFile& Local;
    const ClubFile& Net;
    int ViewShown = 0;
    QComboBox* Views = nullptr;
    QLabel* Title = nullptr;
    QTableWidget* List = nullptr;
    QLabel* GamesLine = nullptr;
    QLabel* OwnLine = nullptr;
};

}  // namespace rovan::shell
