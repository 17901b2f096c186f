// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/fileerror.h"

#include <cerrno>

namespace fileerror {

// Turns an errno value into a phrase for the user through a single switch. Codes with the same
// meaning for the user share a phrase, such as ENOSPC with EDQUOT. Each path returns text, so the
// result is never empty.
QString fileErrorText(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("на диске нет места");
    case EFBIG:
        return QStringLiteral("файл стал бы больше, чем позволено");
    case EACCES:
    case EPERM:
        return QStringLiteral("нет прав на запись");
    case EROFS:
        return QStringLiteral("диск открыт только для чтения");
    case EIO:
        return QStringLiteral("ошибка ввода-вывода на диске");
    case ENOENT:
        return QStringLiteral("папка не найдена");
    case ENOTDIR:
        return QStringLiteral("на пути к файлу не папка");
    case EISDIR:
        return QStringLiteral("на месте файла папка");
    case ELOOP:
        return QStringLiteral("на месте файла символическая ссылка");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("открыто слишком много файлов");
    case ENAMETOOLONG:
        return QStringLiteral("слишком длинное имя файла");
    // Zero names no system error, so the text can only say that the write failed.
    case 0:
        return QStringLiteral("файл не записался");
    default:
        // The number stays in the text, so an unlisted error can still be identified.
        return QStringLiteral("системная ошибка %1").arg(error);
    }
}

} // namespace fileerror
