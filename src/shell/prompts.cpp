/*
 * Helpers for modal message boxes titled with the catalogue word "Rovan-Tessel", a renderer for
 * store messages, and the shell's styled Ok button. Each box runs exec and blocks until it is
 * closed.
 */
#include "shell/prompts.h"

#include <QMessageBox>

#include "engine/cp1251.h"
#include "lang/qword.h"

namespace rovan::shell {

// Pieces are joined in order: word pieces are translated with W, and the others are taken as UTF-8
// text. An empty message gives an empty string.
QString MessageText(const StoreMessage& message) {
    QString text;
    for (const StoreMessage::Piece& piece : message.Pieces)
        text += piece.IsWord ? lang::W(piece.Text) : QString::fromStdString(piece.Text);
    return text;
}

void ShowError(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Critical, lang::W("Rovan-Tessel"), text, QMessageBox::Ok, parent);
    box.exec();
}

void ShowInformation(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Information, lang::W("Rovan-Tessel"), text, QMessageBox::Ok, parent);
    box.exec();
}

// No is the default button, so Enter answers no; any answer other than Yes returns false.
bool Confirm(QWidget* parent, const QString& question, const QString& detail) {
    QMessageBox box(QMessageBox::Question, lang::W("Rovan-Tessel"), question + QLatin1Char('\n') + detail,
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

// The button is both default and auto-default, so Enter triggers it. Yellow is its hover colour.
table::TVokCardsButton* MakeOkButton(QWidget* parent) {
    auto* ok = new table::TVokCardsButton(lang::W("Ok"), parent);
    ok->SetFontColor(Qt::white);
    ok->SetLightFont(true);
    ok->SetColorMouse(QColor(0xFF, 0xFF, 0x00));
    QFont font = ok->font();
    font.setBold(true);
    ok->setFont(font);
    ok->setMinimumWidth(120);
    ok->setDefault(true);
    ok->setAutoDefault(true);
    return ok;
}

}  // namespace rovan::shell
