#pragma once

// The profile window: the fourteen public profile fields of the logged-in
// account with the note that others may see them, "Update info" (saves and
// reads back) and "Refresh photo" (sends a JPEG file and fetches it again).

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <functional>

#include "shell/account.h"
#include "shell/web_window.h"

namespace rovan::shell {

// The profile's fields in the record's order, and their words.
std::array<std::string*, 14> ProfileFields(web::TInfo14& info);
const std::array<const char*, 14>& ProfileFieldWords();

class TFAcc2 : public WebWindow {
    Q_OBJECT

public:
    TFAcc2(AccountSession& account, const QImage& photo, QWidget* parent = nullptr);

    // The photo file to send; tests replace the file dialog.
    void SetPhotoChooser(std::function<QString()> chooser) { ChoosePhoto = std::move(chooser); }
    QLineEdit* Field(int i) const { return Edits[static_cast<std::size_t>(i)]; }
    QPushButton* UpdateButton() const { return BUpdate; }
    QPushButton* PhotoButton() const { return BPhoto; }
    const QImage& PhotoShown() const { return PhotoImage; }

private:
    void UpdateControls() override;
    void UpdateClicked();
    void PhotoClicked();
    void ShowPhoto();
    void ReadBack();

    AccountSession& Account;
    std::array<QLineEdit*, 14> Edits{};
    QPushButton *BUpdate = nullptr, *BPhoto = nullptr;
    QLabel* Photo = nullptr;
    QImage PhotoImage;
    std::function<QString()> ChoosePhoto;
};

}  // namespace rovan::shell
