// SPDX-License-Identifier: GPL-3.0-or-later
// core: pure units on Qt Core and Gui: data files, their readers, the sections, the decoder.
#pragma once

#include <QString>

// The few texts and addresses that are ours to choose rather than the Code's.
namespace settings {
inline const QString clubSiteAddress = QStringLiteral("https://tarvik.club/");
inline const QString authorEmail = QStringLiteral("kryu71@tarvik.club");
inline const QString rightsWord = QStringLiteral("Copyright");
inline const QString rightsHolder = QStringLiteral("2026 МИК «Тарвик»");
inline const QString rightsReserved = QStringLiteral("Права защищены");
inline const QString authorLine = QStringLiteral("Автор: А. В. Тарвиков");
} // namespace settings
