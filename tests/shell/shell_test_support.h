#pragma once

// Helpers of the shell's widget tests: a temporary data home, and answers
// to the modal dialogs the window opens (message boxes, the welcome dialog).

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <string>

namespace rovan::shell::test {

// A fresh XDG_DATA_HOME for one test, removed afterwards.
class TempDataHome {
public:
    TempDataHome();
    ~TempDataHome();
    const std::filesystem::path& Home() const { return HomePath; }
    // The program's data folder inside it.
    std::filesystem::path DataFolder() const;

private:
    std::filesystem::path HomePath;
    QByteArray OldHome;
};

// Answers the next modal dialogs, in order, as they appear: each action gets
// the dialog and must close it. Texts of the message boxes answered are
// collected.
class ModalAnswers {
public:
    using Action = std::function<void(QWidget*)>;
    ModalAnswers();
    ~ModalAnswers();
    void Then(Action action);
    // Presses the button with `role` of a message box, and remembers its text.
    void Press(QMessageBox::StandardButton button);
    const std::vector<QString>& Texts() const { return Seen; }
    bool AllAnswered() const { return Pending.empty() && !InFlight; }

private:
    void Poll();
    QTimer Timer;
    std::vector<Action> Pending;
    std::vector<QString> Seen;
    bool InFlight = false;
    QElapsedTimer Unanswered;
};

std::string FileBytes(const std::filesystem::path& path);

}  // namespace rovan::shell::test
