#pragma once

// The program's own pictures by name, and a neutral placeholder for a name
// that is missing, so that no caller ever has to check for a null picture.

#include <QImage>
#include <QPixmap>
#include <QString>

namespace rovan::table {

// Makes sure the compiled-in resources are registered (safe to call often).
void InitProgramResources();

// ":/pictures/<name>.png" (or a picture of a loaded pack under the same
// name); a null image when there is none.
QImage FindPicture(const QString& name);
// The picture, or a neutral placeholder of `fallbackSize` when it is missing.
QImage Picture(const QString& name, QSize fallbackSize = QSize(32, 32));
QPixmap PicturePixmap(const QString& name, QSize fallbackSize = QSize(32, 32));
// A quiet grey-green placeholder with a thin frame.
QImage PlaceholderPicture(QSize size);

}  // namespace rovan::table
