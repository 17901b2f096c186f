// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/flagcatalogue.h"

#include <array>

namespace {

// Holds one fixed table of flags and derives a tidier caption from it. The table is built on the
// first request and then shared: flagEntry hands out references into it, and flagCaption edits its
// own copy of a name, so the stored spelling stays as it is. A flag's index is its row position,
// so reordering the rows would change what each index means to other code.
const std::array<FlagEntry, flagCount> &catalogue()
{
    // A function-local static runs the lambda once, on first use, and lives until the program
    // ends, so references from flagEntry stay valid.
    static const std::array<FlagEntry, flagCount> entries = [] {
        struct Row
        {
            const char *combo1;
            const char *item;
            const char *name;
            const char *file;
            int height;
        };
        // Names keep their established spellings: Y starts with a blank, and
        // O ends with a Latin r.
        static const Row rows[flagCount] = {
            {"alfa", "A", "Алфа", "a", 45},
            {"bravo", "B", "Браво", "b", 45},
            {"charlie", "C", "Чарли", "c", 45},
            {"delta", "D", "Дэлта", "d", 45},
            {"echo", "E", "Эко", "e", 45},
            {"foxtrot", "F", "Фокстрот", "f", 45},
            {"golf", "G", "Голф", "g", 45},
            {"hotel", "H", "Хотэл", "h", 45},
            {"india", "I", "Индиа", "i", 45},
            {"juliett", "J", "Джулиэт", "j", 45},
            {"kilo", "K", "Кило", "k", 45},
            {"lima", "L", "Лима", "l", 45},
            {"mike", "M", "Майк", "m", 45},
            {"november", "N", "Новэмбэр", "n", 45},
            {"oscar", "O", "Оскаr", "o", 45},
            {"papa", "P", "Папа", "p", 45},
            {"quebec", "Q", "Кэбэк", "q", 45},
            {"romeo", "R", "Роумио", "r", 45},
            {"sierra", "S", "Сиэра", "s", 45},
            {"tango", "T", "Тангоу", "t", 45},
            {"uniform", "U", "Юниформ (Униформ)", "u", 45},
            {"victor", "V", "Викта", "v", 45},
            {"whiskey", "W", "Уиски", "w", 45},
            {"X-ray", "X", "Эксрэй", "x", 45},
            {"yankee", "Y", " Янки", "y", 45},
            {"zulu", "Z", "Зулу", "z", 45},
            {"1", "1", "Унауан", "n1", 35},
            {"2", "2", "Биссоту", "n2", 35},
            {"3", "3", "Тэратри", "n3", 35},
            {"4", "4", "Картэфоур", "n4", 35},
            {"5", "5", "Пантафайв", "n5", 35},
            {"6", "6", "Соксисикс", "n6", 35},
            {"7", "7", "Сэтэсэвн", "n7", 35},
            {"8", "8", "Октоэйт", "n8", 35},
            {"9", "9", "Ноувэнайнэ", "n9", 35},
            {"0", "0", "Надазэро", "n0", 35},
            {"Ответный вымпел", "Ответный вымпел", "Ответный вымпел", "answer", 39},
            {"1 заменяющий", "1 заменяющий", "1-ый заменяющий", "sub1", 44},
            {"2 заменяющий", "2 заменяющий", "2-ой заменяющий", "sub2", 45},
            {"3 заменяющий", "3 заменяющий", "3-ий заменяющий", "sub3", 44},
            {"4 заменяющий", "4 заменяющий", "4-ый заменяющий", "sub4", 44},
        };
        std::array<FlagEntry, flagCount> result;
        for (int i = 0; i < flagCount; ++i) {
            const Row &r = rows[i];
            // Texts that may be Cyrillic go through UTF-8, while the plain ASCII file name can go
            // through Latin-1. Row 0 gives ":/flags/a.svg" at 70 by 45 pixels.
            result[i] = {
                QString::fromUtf8(r.combo1), QString::fromUtf8(r.item), QString::fromUtf8(r.name),
                QStringLiteral(":/flags/") + QLatin1String(r.file) + QStringLiteral(".svg"),
                QSize(70, r.height)};
        }
        return result;
    }();
    return entries;
}

} // namespace

const FlagEntry &flagEntry(int index)
{
    // A negative index becomes a huge unsigned one, so at() throws std::out_of_range for it just
    // as for 41 and above.
    return catalogue().at(std::size_t(index));
}

QString flagCaption(int index)
{
    QString caption = flagEntry(index).name.trimmed();
    // Latin letters that stand in a Cyrillic word look like these.
    static constexpr char16_t latin[] = u"aceopxyr";
    // Must match the Latin array position by position: the r at index 7 becomes the р at index 7,
    // which turns «Оскаr» into «Оскар». Capitals are not in the list and stay as they are.
    static constexpr char16_t cyrillic[] = u"асеорхур";
    bool cyrillicWord = false;
    for (QChar c : std::as_const(caption))
        cyrillicWord = cyrillicWord || c.script() == QChar::Script_Cyrillic;
    // One Cyrillic character is enough to convert the caption; a purely Latin name would keep its
    // letters.
    if (cyrillicWord) {
        for (qsizetype i = 0; i < caption.size(); ++i) {
            for (int k = 0; latin[k] != 0; ++k) {
                if (caption[i] == QChar(latin[k]))
                    caption[i] = QChar(cyrillic[k]);
            }
        }
    }
    // "1-ый", "2-ой", "3-ий": the ending after the hyphen of an ordinal is «й».
    // Plain code: a regular expression here would load the expression engine
    // for every window that names a flag.
    qsizetype digits = 0;
    while (digits < caption.size() && caption[digits].isDigit())
        ++digits;
    // This view points into caption, so it must not be read after the removal below changes the
    // string.
    const QStringView rest = QStringView(caption).mid(digits);
    // Checks for digits, a hyphen, one of ы, о or и, then й at the end of the word. For «1-ый
    // заменяющий» digits is 1, so the character at index 2 goes and «1-й заменяющий» is left.
    if (digits > 0 && rest.size() >= 3 && rest[0] == u'-' &&
        QStringView(u"ыои").contains(rest[1]) && rest[2] == u'й' &&
        (rest.size() == 3 || rest[3] == u' '))
        caption.remove(digits + 1, 1);
    return caption;
}
