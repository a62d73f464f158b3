#include "shell/prompts.h"

#include <QMessageBox>

#include "lang/qword.h"
#include "store/cp1251.h"

namespace rovan::shell {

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
    QMessageBox box(QMessageBox::Information, lang::W("Rovan-Tessel"), text, QMessageBox::Ok,
                    parent);
    box.exec();
}

bool Confirm(QWidget* parent, const QString& question, const QString& detail) {
    QMessageBox box(QMessageBox::Question, lang::W("Rovan-Tessel"), question + QLatin1Char('\n') + detail,
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

}  // namespace rovan::shell
