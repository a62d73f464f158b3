#pragma once

// The tests reach a dialog's controls by their object names.

#include <QObject>
#include <QString>
#include <stdexcept>
#include <string>

namespace rovan::shell::test {

// The child of `root` named `name` of type T; a missing or mistyped control
// fails the test (gtest reports the exception).
template <class T>
T* Find(const QObject& root, const char* name) {
    T* control = root.findChild<T*>(QString::fromLatin1(name));
    if (!control) throw std::runtime_error(std::string("no control named ") + name + " of that type");
    return control;
}

}  // namespace rovan::shell::test
