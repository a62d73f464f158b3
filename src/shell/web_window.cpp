#include "shell/web_window.h"

#include "lang/qword.h"

namespace rovan::shell {

WebWindow::WebWindow(QWidget* parent) : QDialog(parent) {
    StatusLine = new QLabel(this);
    StatusLine->setObjectName(QStringLiteral("Status"));
    StatusLine->setAlignment(Qt::AlignCenter);
    StatusLine->setMinimumHeight(20);
}

WebWindow::~WebWindow() { Pending.Abort(); }

void WebWindow::Wait(web::WebCall call) {
    Pending = call;
    StatusLine->setStyleSheet(QStringLiteral("color: #004080;"));
    StatusLine->setText(lang::W("Please wait..."));
    setCursor(Qt::BusyCursor);
    UpdateControls();
}

void WebWindow::Answered() {
    Pending = {};
    StatusLine->clear();
    unsetCursor();
    UpdateControls();
}

void WebWindow::ShowFailure(const QString& text) {
    StatusLine->setStyleSheet(QStringLiteral("color: #C00000; font-weight: bold;"));
    StatusLine->setText(text);
}

void WebWindow::ShowNote(const QString& text) {
    StatusLine->setStyleSheet(QStringLiteral("color: #006000;"));
    StatusLine->setText(text);
}

}  // namespace rovan::shell
