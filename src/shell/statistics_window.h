#pragma once

// The statistics window: the world figures of this game (starts, unique
// starts, likes and the last voter, games and cycles with the computer, the
// people's wins and losses, net and online games) and the "I like this
// game!" vote.

#include <QPushButton>
#include <array>
#include <functional>

#include "shell/web_window.h"
#include "store/settings.h"
#include "web/services.h"

namespace rovan::shell {

class TFStat : public WebWindow {
    Q_OBJECT

public:
    // The vote changes `settings` (the passport nick, `LikeSent`); `save` writes them.
    TFStat(web::WebServices& services, Settings& settings, std::function<void()> save, QWidget* parent = nullptr);

    // Asks for a nick while the passport nick is "Incognito"; tests replace it.
    void SetNickAsker(std::function<QString()> asker) { AskNick = std::move(asker); }
    QLabel* Value(int row) const { return Values[static_cast<std::size_t>(row - 1)]; }  // rows 1..10
    QPushButton* LikeButton() const { return BLike; }

private:
    void UpdateControls() override;
    void Read();
    void LikeClicked();

    web::WebServices& Web;
    Settings& S;
    std::function<void()> Save;
    std::function<QString()> AskNick;
    std::array<QLabel*, 10> Values{};
    QPushButton* BLike = nullptr;
    int Likes = 0;
    bool ReadOk = false;
};

}  // namespace rovan::shell
