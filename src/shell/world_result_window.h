#pragma once

// The send window: offers a finished series' score to the world list under
// the passport (nick, country, city, sex), which the player may still edit.
// "Send" sends the score once; the place reached is shown and the button
// stays off, a failure leaves it on to try again.

#include <QPushButton>
#include <functional>

#include "shell/web_window.h"
#include "store/settings.h"
#include "web/services.h"

namespace rovan::shell {

class TFormServerWrite : public WebWindow {
    Q_OBJECT

public:
    // The passport dialog edits `settings`; `save` writes them afterwards.
    TFormServerWrite(web::WebServices& services, Settings& settings, int score, std::function<void()> save,
                     QWidget* parent = nullptr);

    QPushButton* SendButton() const { return BSend; }
    QPushButton* PassportButton() const { return BPassport; }
    QLabel* PassportLine(int row) const { return Passport[static_cast<std::size_t>(row)]; }  // 0..3
    int PlaceReached() const { return Place; }

private:
    void UpdateControls() override;
    void ShowPassport();
    void EditPassport();
    void Send();

    web::WebServices& Web;
    Settings& S;
    int Score;
    std::function<void()> Save;
    std::array<QLabel*, 4> Passport{};
    QPushButton* BSend = nullptr;
    QPushButton* BPassport = nullptr;
    int Place = 0;  // 0 until sent
};

}  // namespace rovan::shell
