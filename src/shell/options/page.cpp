/*
 * Helpers the option pages share: the base constructor gives a page its object name, SetCaptions
 * sets texts in the current language by looking controls up by name, and NewLabel makes a named,
 * unwrapped label.
 */
#include "shell/options/page.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>

#include "lang/qword.h"

namespace rovan::shell::options {

OptionsPage::OptionsPage(OptionsEditor& editor, const char* name) : E(editor) {
    setObjectName(QString::fromLatin1(name));
}

void SetCaptions(QWidget& root, std::span<const Caption> captions) {
    for (const Caption& caption : captions) {
        QWidget* control = root.findChild<QWidget*>(QString::fromLatin1(caption.Control));
        // A caption naming a missing control stops the program; a control that is neither group
        // box, button nor label gets no text.
        if (!control) qFatal("options caption: no control named %s", caption.Control);
        const QString text = lang::W(caption.Word);
        if (auto* group = qobject_cast<QGroupBox*>(control)) group->setTitle(text);
        else if (auto* button = qobject_cast<QAbstractButton*>(control)) button->setText(text);
        else if (auto* label = qobject_cast<QLabel*>(control)) label->setText(text);
    }
}

QLabel* NewLabel(const char* name, QWidget* parent) {
    auto* label = Named<QLabel>(name, parent);
    label->setWordWrap(false);
    return label;
}

QString Latin(const char* text) { return QString::fromLatin1(text); }

}  // namespace rovan::shell::options
