/*
 * Wires and shows the row table: each control is found under the dialog by its object name,
 * ConnectRows turns its changes into editor.RowChanged calls with the field's value, and ShowRows
 * writes each setting back into its control. Field hides which of three member pointers a row
 * uses, so both passes read and write every setting as an int.
 */
#include "shell/options/rows.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QSpinBox>
#include <algorithm>

#include "shell/options/editor.h"

namespace rovan::shell::options {

namespace {

template <class T>
T* Control(QWidget& root, const char* name) {
    auto* control = root.findChild<T*>(QString::fromLatin1(name));
    // A row naming a control the dialog lacks is a fault of the program.
    if (!control) qFatal("options row: no control named %s", name);
    return control;
}

}  // namespace

int Field::Get(const Settings& s) const {
    // Each constructor sets one pointer and leaves the others null, so the first one set decides
    // the field's type.
    if (Flag) return s.*Flag ? 1 : 0;
    if (Byte) return s.*Byte;
    return s.*Number;
}

// A byte field keeps only the low eight bits: 300 is stored as 44.
void Field::Set(Settings& s, int value) const {
    if (Flag) s.*Flag = value != 0;
    else if (Byte) s.*Byte = static_cast<std::uint8_t>(value);
    else s.*Number = value;
}

void ConnectRows(QWidget& root, OptionsEditor& editor) {
    for (const OptionRow& row : OptionRows) {
        switch (row.Kind) {
            case Shows::Check: {
                // A radio button's partner unchecks it: that toggle clears the flag.
                auto* box = Control<QAbstractButton>(root, row.Control);
                // The receiver is the control itself, so the connection ends with it; the row is
                // captured by reference into the static table, which outlives every dialog.
                QObject::connect(box, &QAbstractButton::toggled, box,
                                 [&editor, &row](bool on) { editor.RowChanged(row, on ? 1 : 0); });
                break;
            }
            case Shows::List: {
                auto* list = Control<QComboBox>(root, row.Control);
                QObject::connect(list, &QComboBox::currentIndexChanged, list, [&editor, &row](int index) {
                    // -1 (an emptied combo) writes nothing; otherwise the position is offset by
                    // Low, so ComboGifSource's first item writes 1.
                    if (index >= 0) editor.RowChanged(row, index + row.Low);
                });
                break;
            }
            case Shows::Number: {
                auto* number = Control<QSpinBox>(root, row.Control);
                // The range is set here from the row, so the page need not set it; 10..5000 for
                // the GIF delay.
                number->setRange(row.Low, row.High);
                QObject::connect(number, &QSpinBox::valueChanged, number, [&editor, &row](int value) {
                    if (value >= row.Low && value <= row.High) editor.RowChanged(row, value);
                });
                break;
            }
        }
    }
}

void ShowRows(QWidget& root, const Settings& s) {
    for (const OptionRow& row : OptionRows) {
        const int value = row.Setting.Get(s);
        switch (row.Kind) {
            case Shows::Check:
                // With RadioServer's flag off, its partner RadioDisk is checked and the button
                // group unchecks RadioServer.
                if (row.Other && value == 0) Control<QAbstractButton>(root, row.Other)->setChecked(true);
                else Control<QAbstractButton>(root, row.Control)->setChecked(value != 0);
                break;
            case Shows::List: {
                // A stored value outside the list shows its first entry.
                auto* list = Control<QComboBox>(root, row.Control);
                const int position = value - row.Low;
                // Example: a stored GifSource of 5 with two items gives position 4, so the first
                // item shows.
                list->setCurrentIndex(position >= 0 && position < list->count() ? position : 0);
                break;
            }
            case Shows::Number: {
                // Set only when it differs: setting a spin box resets the text being typed.
                auto* number = Control<QSpinBox>(root, row.Control);
                const int shown = std::clamp(value, row.Low, row.High);
                if (number->value() != shown) number->setValue(shown);
                break;
            }
        }
    }
}

}  // namespace rovan::shell::options
