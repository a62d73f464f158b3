// The parts of a language that belong to Qt rather than to the catalogue: Qt's own
// texts (the standard buttons of message boxes, the file dialogs) and the fonts
// that can draw Chinese, Japanese and Korean.
#pragma once

#include <QFont>
#include <QString>

namespace rovan::lang {

// Installs Qt's own translation for `language` (Debian's qt6-translations-l10n),
// replacing the one installed before; English needs none. Sets the application
// font's fallback for the language's script (see LanguageFont). Qt then sends
// every widget a LanguageChange event. Returns false when the language has a
// translation that could not be loaded.
bool ApplyQtLanguage(int language);

// The Noto CJK family that draws `language` in its own letter forms ("Noto Sans
// CJK SC" for Chinese, "... JP" for Japanese, "... KR" for Korean); empty for the
// other languages, whose faces have their letters.
QString CjkFamily(int language);

// `font` with its families resolved to installed faces and, for Chinese, Japanese
// and Korean, the language's CJK family after them: the face draws every letter
// it has, the CJK family the rest. Without it, glyphs missing from a face such as
// Comic Neue come from whatever face fontconfig picks, which draws Chinese in
// Japanese letter forms.
QFont LanguageFont(QFont font, int language);
QFont LanguageFont(QFont font);  // in the current language

}  // namespace rovan::lang
