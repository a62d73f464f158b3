#pragma once

// What every window that talks to the web services shares: one call on its
// way at a time, a line that says the window is waiting (the window keeps
// painting and answering meanwhile), and the window's own failure text in
// the same line. Closing the window drops the call on its way.

#include <QDialog>
#include <QLabel>
#include <QString>

#include "web/web_client.h"

namespace rovan::shell {

class WebWindow : public QDialog {
    Q_OBJECT

public:
    explicit WebWindow(QWidget* parent = nullptr);
    ~WebWindow() override;

    bool Waiting() const { return Pending.Running(); }
    // The status line: "Please wait...", a failure text, or nothing.
    QLabel* Status() const { return StatusLine; }

protected:
    // The heading of the world windows: bold, larger, yellow on purple.
    QLabel* MakeBanner(const QString& text);
    // Takes `call` as the window's one call on its way and shows the waiting line.
    void Wait(web::WebCall call);
    // The call answered: the waiting line goes (a failure text may follow).
    void Answered();
    void ShowFailure(const QString& text);
    void ShowNote(const QString& text);
    // The controls follow the waiting state.
    virtual void UpdateControls() {}

private:
    web::WebCall Pending;
    QLabel* StatusLine = nullptr;
};

}  // namespace rovan::shell
