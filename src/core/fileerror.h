// SPDX-License-Identifier: GPL-3.0-or-later
// core: pure units on Qt Core and Gui: data files, their readers, the sections, the decoder.
#pragma once

#include <QString>

namespace fileerror {

// Our own short Russian text for a system error number (errno) met while
// writing or reading a file: Qt's own error strings are English.
QString fileErrorText(int error);

} // namespace fileerror
