#pragma once

// The shell's message boxes: every text comes from the word catalogue, an
// error shows the error icon and one OK button, a confirmation asks yes/no
// with the two words joined by a line break.

#include <QString>
#include <QWidget>

#include "store/messages.h"
#include "table/cards_button.h"

namespace rovan::shell {

// A store message with its words in the current language.
QString MessageText(const StoreMessage& message);

void ShowError(QWidget* parent, const QString& text);
void ShowInformation(QWidget* parent, const QString& text);
bool Confirm(QWidget* parent, const QString& question, const QString& detail);

// The "Ok" button of the shell's windows: red, white bold caption, the default button.
table::TVokCardsButton* MakeOkButton(QWidget* parent);

}  // namespace rovan::shell
