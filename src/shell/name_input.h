#pragma once

// Names and passwords are kept in Windows-1251: a character the code page
// lacks would be stored as "?" and the name lost. Such characters are refused
// as they are typed or pasted, with a message saying which one.

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QString>

namespace rovan::shell {

// Whether every character of `text` has a place in Windows-1251.
bool StorableInCp1251(const QString& text);
// `text` without the characters Windows-1251 lacks; `refused` gets them.
QString KeepCp1251(const QString& text, QString* refused = nullptr);

// Refuses in `edit` every character Windows-1251 lacks; `message` shows
// which one was refused last.
void GuardCp1251(QLineEdit* edit, QLabel* message);

// "To change a name": the name field (20 characters at most) with its guard.
class ChangeNameDialog : public QDialog {
    Q_OBJECT

public:
    ChangeNameDialog(const QString& name, QWidget* parent = nullptr);
    QLineEdit* NameField() const { return Name; }
    QLabel* Refused() const { return Message; }
    QString ChosenName() const { return Name->text().trimmed(); }

private:
    QLineEdit* Name = nullptr;
    QLabel* Message = nullptr;
};

}  // namespace rovan::shell
