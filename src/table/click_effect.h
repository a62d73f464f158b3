#pragma once

// The click effect: a ring of sparks that grows from the pointer and fades,
// the 30 frames of the picture "GTouch" (100 x 100 each, side by side) of the
// graphics pack "VokCGraph1". It shows over `window` centred on `at` (window
// coordinates) for 30 x 12 ms, in a small overlay that lets clicks through, so
// the program does not wait for it. Without the pack nothing happens.

#include <QPoint>
#include <QStringList>

class QWidget;

namespace rovan::table {

// False when the pack (looked up in `packFolders`) or its strip is missing.
bool ClickEffect(QWidget* window, QPoint at, const QStringList& packFolders);

}  // namespace rovan::table
