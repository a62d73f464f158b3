/*
 * Gives each web window one status label and tracks its single call on its way. Wait stores the
 * call, shows a blue waiting text and a busy cursor, and Answered drops the call and restores
 * both. Both end in UpdateControls, so a subclass can enable or disable its controls by Waiting().
 */
#include "shell/web_window.h"

#include "lang/qword.h"

namespace rovan::shell {

WebWindow::WebWindow(QWidget* parent) : QDialog(parent) {
    StatusLine = new QLabel(this);
    StatusLine->setObjectName(QStringLiteral("Status"));
    StatusLine->setAlignment(Qt::AlignCenter);
    StatusLine->setMinimumHeight(20);
}

// Aborts whatever Pending still holds when the window goes away; after Answered it holds an empty
// call.
WebWindow::~WebWindow() { Pending.Abort(); }

QLabel* WebWindow::MakeBanner(const QString& text) {
    auto* banner = new QLabel(text, this);
    QFont bold = banner->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 3);
    banner->setFont(bold);
    banner->setAlignment(Qt::AlignCenter);
    banner->setStyleSheet(QStringLiteral("color: #FFFF80; background: #400060; padding: 6px;"));
    return banner;
}

void WebWindow::Wait(web::WebCall call) {
    Pending = call;
    StatusLine->setStyleSheet(QStringLiteral("color: #004080;"));
    StatusLine->setText(lang::W("Please wait..."));
    setCursor(Qt::BusyCursor);
    UpdateControls();
}

void WebWindow::Answered() {
    // Pending is emptied before UpdateControls, so Waiting() is already false when the subclass
    // re-enables its controls.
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
