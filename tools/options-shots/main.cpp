// rovan-options-shots: pictures of the options dialog and the passport without
// a display: every tab of the dialog and the passport, in English and Russian.

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTabWidget>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "lang/catalogue.h"
#include "lang/qt_language.h"
#include "resources/art.h"
#include "shell/options_dialog.h"
#include "shell/passport_dialog.h"

namespace {

// Prints the help text; main calls it for --help, then exits 0, and for a bad argument, then exits
// 2.
void Usage() {
    std::puts(
        "usage: rovan-options-shots [--out DIR] [--language N]\n"
        "\n"
        "Saves options-<tab>-<lang>.png for the nine tabs of the options\n"
        "dialog, passport-<lang>.png and passport-lamps-<lang>.png (a red\n"
        "nick and a yellow city) into DIR (default: the current folder), in\n"
        "English and Russian, or with --language N in language N only (0 English\n"
        "... 9 Korean). <lang>: eng rus deu fra spa chi ita cze jpn kor.");
}

// Renders the widget into a pixmap and writes it to path, in the format named by the file's
// suffix; prints wrote or FAILED and returns whether the write succeeded.
bool Save(QWidget* w, const QString& path) {
    const bool ok = w->grab().save(path);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", path.toLocal8Bit().constData());
    return ok;
}

// Runs five passes of pending events so that a shown dialog or a switched tab is laid out and
// painted before the next grab.
void Settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

}  // namespace

int main(int argc, char** argv) {
    QString out = QStringLiteral(".");
    // Without --language, both English (0) and Russian (1) are shot.
    std::vector<int> languages = {0, 1};
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            Usage();
            return 0;
        }
        if (a == "--out" && i + 1 < argc) {
            out = QString::fromLocal8Bit(argv[++i]);
        } else if (a == "--language" && i + 1 < argc) {
            // atoi yields 0 for text that is not a number, so such a value selects English.
            const int language = std::atoi(argv[++i]);
            if (language < 0 || language >= rovan::lang::LanguageCount) {
                Usage();
                return 2;
            }
            languages = {language};
        } else {
            Usage();
            return 2;
        }
    }
    // The platform must be set before QApplication is built, because Qt picks it then; offscreen
    // needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    rovan::InitArt();
    QDir().mkpath(out);

    // File names for the tabs, in tab index order.
    static const char* const TabNames[] = {"general", "cards",      "decks", "game",  "fonts",
                                           "bg",      "save-games", "dll",   "design"};
    bool ok = true;
    static const char* const Suffixes[] = {"eng", "rus", "deu", "fra", "spa", "chi", "ita", "cze", "jpn", "kor"};
    for (int language : languages) {
        const QString suffix = QLatin1String(Suffixes[language]);
        rovan::Settings s;
        // The chosen language is stored in the settings and applied through both language calls
        // before either dialog is built.
        s.Language = static_cast<std::uint8_t>(language);
        rovan::lang::SetLanguage(language);
        rovan::lang::ApplyQtLanguage(language);
        rovan::shell::OptionsHooks hooks;
        // The screen size is fixed at 1920 x 1080, and Notice ignores its text.
        hooks.Screen = QSize(1920, 1080);
        hooks.Notice = [](const QString&) {};
        rovan::shell::TFormOptions dialog(s, hooks);
        auto* tabs = dialog.findChild<QTabWidget*>(QStringLiteral("TabControl"));
        dialog.show();
        Settle();
        for (int t = 0; t < rovan::shell::TFormOptions::TabCount; ++t) {
            tabs->setCurrentIndex(t);
            Settle();
            // Save runs before && ok, so one failed picture still lets the others be written,
            // while ok stays false.
            ok = Save(&dialog, QDir(out).filePath(QStringLiteral("options-%1-%2.png").arg(TabNames[t], suffix))) && ok;
        }
        tabs->setCurrentIndex(0);
        dialog.accept();

        rovan::shell::TFormPassport passport(s);
        auto* nick = passport.findChild<QLineEdit*>(QStringLiteral("EditNick"));
        auto* city = passport.findChild<QLineEdit*>(QStringLiteral("EditCity"));
        passport.show();
        Settle();
        ok = Save(&passport, QDir(out).filePath(QStringLiteral("passport-%1.png").arg(suffix))) && ok;
        // The three lamps: a nick with a blank (red), a Cyrillic city (yellow).
        nick->setText(QStringLiteral("Mr X"));
        city->setText(QStringLiteral("Москва"));
        Settle();
        ok = Save(&passport, QDir(out).filePath(QStringLiteral("passport-lamps-%1.png").arg(suffix))) && ok;
        nick->setText(QStringLiteral("Incognito"));
        passport.accept();
    }
    // Exit code 0 only if every picture was written, 1 otherwise.
    return ok ? 0 : 1;
}
