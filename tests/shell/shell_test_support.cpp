#include "shell_test_support.h"

#include <QAbstractButton>
#include <QDialog>
#include <QPointer>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "shell/data_paths.h"

namespace rovan::shell::test {

TempDataHome::TempDataHome() {
    std::random_device rd;
    HomePath =
        std::filesystem::temp_directory_path() / ("rovan-shell-" + std::to_string(rd()) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(HomePath);
    OldHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(HomePath.string()));
}

TempDataHome::~TempDataHome() {
    std::error_code ec;
    std::filesystem::permissions(DataFolder(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ec);
    std::filesystem::remove_all(HomePath, ec);
    if (OldHome.isEmpty()) qunsetenv("XDG_DATA_HOME");
    else qputenv("XDG_DATA_HOME", OldHome);
}

std::filesystem::path TempDataHome::DataFolder() const { return ProgramDataFolder(); }

ModalAnswers::ModalAnswers() {
    Timer.setInterval(5);
    QObject::connect(&Timer, &QTimer::timeout, [this] { Poll(); });
    Timer.start();
}

ModalAnswers::~ModalAnswers() { Timer.stop(); }

void ModalAnswers::Then(Action action) { Pending.push_back(std::move(action)); }

void ModalAnswers::Press(QMessageBox::StandardButton button) {
    Then([this, button](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box) {
            Seen.push_back(QStringLiteral("<not a message box: %1>").arg(w->metaObject()->className()));
            if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
            return;
        }
        Seen.push_back(box->text());
        if (QAbstractButton* b = box->button(button)) b->click();
        else box->done(button);
    });
}

void ModalAnswers::Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible()) {
        Unanswered.invalidate();
        return;
    }
    if (Pending.empty() && !InFlight) {
        // A dialog nobody expected: note it and close it after a while, so
        // that a failing test reports instead of waiting for ever.
        if (!Unanswered.isValid()) Unanswered.start();
        if (Unanswered.elapsed() > 2000) {
            Seen.push_back(QStringLiteral("<unexpected %1>").arg(modal->metaObject()->className()));
            if (auto* box = qobject_cast<QMessageBox*>(modal)) Seen.back() += box->text();
            if (auto* d = qobject_cast<QDialog*>(modal)) d->reject();
            Unanswered.invalidate();
        }
        return;
    }
    if (InFlight) return;
    // The answer runs from a timer of its own (not a posted event, which a
    // nested dialog would hold back): an answer that opens a further
    // modal dialog must not block this poll, which answers that one too.
    InFlight = true;
    Action action = std::move(Pending.front());
    Pending.erase(Pending.begin());
    QPointer<QWidget> target(modal);
    QTimer::singleShot(1, [this, action = std::move(action), target] {
        InFlight = false;
        if (target) action(target);
    });
}

std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

}  // namespace rovan::shell::test
