// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/plaintext.h"

// Escapes the text inside a pre-wrap paragraph, so spaces and line breaks survive.
QString plainToolTip(const QString &text)
{
    if (text.isEmpty())
        return {};
    return QStringLiteral("<p style=\"white-space:pre-wrap\">%1</p>").arg(text.toHtmlEscaped());
}
