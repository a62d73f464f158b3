#pragma once

// The table's one notice: a short text lying on the table, such as why a card
// was refused. It takes no input and blocks nothing; the next notice replaces
// it, and it goes by itself after a few seconds or when the player moves on.

#include <QLabel>
#include <QTimer>

#include "table/layout.h"

namespace rovan::table {

class TableNotice : public QLabel {
    Q_OBJECT

public:
    explicit TableNotice(QWidget* table);

    // Shows `text` over the lower part of the table area, replacing what
    // showed; it stays for `ms` milliseconds.
    void ShowText(const QString& text, const TableLayout& layout, int fontPixels, int ms = 4000);
    void Dismiss();

private:
    QTimer Timeout;
};

}  // namespace rovan::table
