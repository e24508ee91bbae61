// The regional decimal and thousands separators of the core, taken from the
// system's locale at start-up.
#pragma once

#include <QLocale>

namespace vessaro::ui {

/** Sets the core's regional separators from locale (the system's by default). */
void SetRegionalSeparators(const QLocale& locale = QLocale::system());

} // namespace vessaro::ui
