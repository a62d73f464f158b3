/*
 * Keeps player names to characters that Windows-1251 can store. KeepCp1251 filters text one
 * character at a time and collects the refused ones, GuardCp1251 applies that filter to a line
 * edit as the player types, and ChangeNameDialog wires the guard to its own red message label.
 */
#include "shell/name_input.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

#include "engine/cp1251.h"
#include "lang/qword.h"

namespace rovan::shell {

namespace {

bool Storable(char32_t c) {
    // A question mark converts to "?" as well, so it is accepted here, before the test that counts
    // a "?" result as a refusal.
    if (c == U'?') return true;
    const QString one = QString::fromUcs4(&c, 1);
    return Utf8ToCp1251(one.toStdString()) != "?";
}

}  // namespace

QString KeepCp1251(const QString& text, QString* refused) {
    QString kept;
    // Each character is tested as one code point, so a surrogate pair is kept or dropped whole;
    // each refused character is listed only once.
    for (char32_t c : text.toUcs4()) {
        const QString one = QString::fromUcs4(&c, 1);
        if (Storable(c)) kept += one;
        else if (refused && !refused->contains(one)) *refused += one;
    }
    return kept;
}

bool StorableInCp1251(const QString& text) {
    QString refused;
    KeepCp1251(text, &refused);
    // Empty text gives true.
    return refused.isEmpty();
}

void GuardCp1251(QLineEdit* edit, QLabel* message) {
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, message](const QString& text) {
        QString refused;
        const QString kept = KeepCp1251(text, &refused);
        // The message of a refusal stays while the player types on.
        if (refused.isEmpty()) return;
        // The cursor stays where it was, less the characters taken out before it.
        const int cursor = edit->cursorPosition();
        // Counted in UTF-16 units: with the cursor at 4 and two refused characters among the first
        // four, the cursor returns to 2.
        const int removedBefore = static_cast<int>(text.left(cursor).size() - KeepCp1251(text.left(cursor)).size());
        edit->setText(kept);
        edit->setCursorPosition(std::max(0, cursor - removedBefore));
        if (message)
            message->setText(lang::W("This character cannot be kept in the player's files:") + QStringLiteral(" ") +
                             refused);
    });
}

ChangeNameDialog::ChangeNameDialog(const QString& name, QWidget* parent) : QDialog(parent) {
    using lang::W;
    setWindowTitle(W("To change a name"));
    auto* column = new QVBoxLayout(this);
    column->addWidget(new QLabel(W("Enter Your name:"), this));
    // The given name is filtered first, because textEdited fires only on the player's edits, not
    // on this initial text.
    Name = new QLineEdit(KeepCp1251(name), this);
    Name->setObjectName(QStringLiteral("EditName"));
    Name->setMaxLength(20);
    Name->selectAll();
    column->addWidget(Name);
    Message = new QLabel(this);
    Message->setObjectName(QStringLiteral("LabelRefused"));
    Message->setStyleSheet(QStringLiteral("color: #a00000"));
    Message->setWordWrap(true);
    column->addWidget(Message);
    GuardCp1251(Name, Message);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // While ChosenName() is empty, OK does nothing and the dialog stays open.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (!ChosenName().isEmpty()) accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
    setMinimumWidth(320);
}

}  // namespace rovan::shell
