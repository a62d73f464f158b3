#include "lang/qt_language.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHash>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

#include "lang/catalogue.h"

namespace rovan::lang {
namespace {

// The file names of Qt's translations ("qtbase_" + this); English has none.
constexpr const char* kQtLocale[LanguageCount] = {"", "ru", "de", "fr", "es", "zh_CN", "it", "cs", "ja", "ko"};

std::unique_ptr<QTranslator>& Installed() {
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

// A family name as fontconfig resolves it: "Comic Sans MS" is an alias of
// "Comic Neue" here. A name that is only an alias cannot head a family list,
// or the faces after it would draw every letter.
QString InstalledFamily(const QString& family) {
    static QHash<QString, QString> resolved;
    const auto it = resolved.constFind(family);
    if (it != resolved.constEnd()) return *it;
    QString real = family;
    if (!QFontDatabase::hasFamily(family)) real = QFontInfo(QFont(family)).family();
    resolved.insert(family, real);
    return real;
}

}  // namespace

QString CjkFamily(int language) {
    switch (language) {
        case 5: return QStringLiteral("Noto Sans CJK SC");
        case 8: return QStringLiteral("Noto Sans CJK JP");
        case 9: return QStringLiteral("Noto Sans CJK KR");
        default: return {};
    }
}

QFont LanguageFont(QFont font, int language) {
    const QString cjk = CjkFamily(language);
    QStringList families;
    for (const QString& family : font.families())
        if (family != QLatin1String("Noto Sans CJK SC") && family != QLatin1String("Noto Sans CJK JP") &&
            family != QLatin1String("Noto Sans CJK KR"))
            families << InstalledFamily(family);
    if (families.isEmpty()) families << InstalledFamily(font.family());
    if (!cjk.isEmpty()) families << cjk;
    font.setFamilies(families);
    // Qt caches a face with its fallbacks under the first family alone, so a
    // Japanese font would reuse the Chinese fallback drawn before it. Each CJK
    // language marks its fonts with its own style strategy, flags that change
    // nothing for scalable faces, to keep the three apart in that cache.
    constexpr int marks = QFont::PreferMatch | QFont::PreferQuality;
    int strategy = font.styleStrategy() & ~marks;
    if (language == 5) strategy |= QFont::PreferQuality;
    if (language == 8) strategy |= QFont::PreferMatch;
    if (language == 9) strategy |= marks;
    font.setStyleStrategy(QFont::StyleStrategy(strategy));
    return font;
}

QFont LanguageFont(QFont font) { return LanguageFont(std::move(font), CurrentLanguage()); }

bool ApplyQtLanguage(int language) {
    if (language < 0 || language >= LanguageCount) language = 0;
    auto& translator = Installed();
    if (translator) {
        QCoreApplication::removeTranslator(translator.get());
        translator.reset();
    }
    bool ok = true;
    if (*kQtLocale[language] != '\0') {
        auto next = std::make_unique<QTranslator>();
        ok = next->load(QStringLiteral("qtbase_") + QLatin1String(kQtLocale[language]),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        if (ok) {
            QCoreApplication::installTranslator(next.get());
            translator = std::move(next);
        }
    }
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        // The first application font is the one every language starts from.
        static const QFont base = QApplication::font();
        QApplication::setFont(LanguageFont(base, language));
    }
    return ok;
}

}  // namespace rovan::lang
