// SPDX-License-Identifier: GPL-3.0-or-later
#include "fixtures.h"

#include "support/datafixture.h"

#include "core/dataset.h"
#include "core/flagcatalogue.h"

// Writes a small set of signal texts and supplement tables into a folder, to serve as input for
// finder tests. The meanings kept as constants here go into the files unchanged, so a test can
// compare a result with the same string that was written. writeFinderFixture builds the
// single-letter, general and medical lists in memory, taking flag words from flagEntry and file
// names and the medical line bound from dataset, and then writes them with the five tables.
const QString zuluMeaning = QStringLiteral("Мне нужен буксир.");
const QString ccMeaning = QStringLiteral(
    "Я терплю бедствие, мне нужна помощь (при необходимости дополнение из таблицы II).");
const QString cdMeaning =
    QStringLiteral("Мне нужна помощь следующего рода: ... (дополнение из таблицы II).");
const QString mqeMeaning =
    QStringLiteral("Мой предположительный диагноз: (дополнение из таблицы М-II).");

// Returns true only if all eight files were written. The writes are chained with &&, so the first
// failure stops the rest and leaves the earlier files in place.
bool writeFinderFixture(const QString &folder)
{
    QStringList letters;
    // lastLetterFlag is itself a valid index, hence the inclusive bound.
    for (int i = 0; i <= lastLetterFlag; ++i) {
        const QString &word = flagEntry(i).combo1Item;
        // Index 25 gets a meaning of its own with a word that general signals contain too; the
        // others get a text built from their selectorItem, so each can be told apart.
        const QString meaning =
            i == 25 ? zuluMeaning
                    : QStringLiteral("Значение флага %1.").arg(flagEntry(i).selectorItem);
        // Pads the word to 10 columns, so a four-letter word gets six blanks and the meaning
        // starts at column 10. A longer word is not cut and pushes the meaning to the right.
        letters << word.leftJustified(10, QLatin1Char(' ')) + meaning;
    }
    letters << QString() << QStringLiteral("Однобуквенные сигналы с цифрами:")
            << QStringLiteral("A с тремя цифрами — азимут или пеленг.")
            << QStringLiteral("D с двумя, четырьмя или шестью цифрами — дата.")
            << QStringLiteral("K с одной цифрой — связь посредством ... (дополнение из таблицы I).")
            << QStringLiteral("R с одной или несколькими цифрами — расстояние в милях.")
            << QStringLiteral("Z с четырьмя цифрами — время по Гринвичу.")
            << QStringLiteral("Z с одной цифрой — вызов береговой станции.");

    // Several entries share a stem in different forms, KN1 extends the code KN, and some meanings
    // refer to a supplement table, so both text and code searches meet near matches.
    const QStringList general = {
        codeLine(QStringLiteral("AB"), QStringLiteral("Сигнал процедуры: всё до ...")),
        codeLine(QStringLiteral("CC"), ccMeaning),
        codeLine(QStringLiteral("CD"), cdMeaning),
        codeLine(QStringLiteral("EB"),
                 QStringLiteral("Судно терпит бедствие (или дополнение из таблицы III).")),
        codeLine(QStringLiteral("KJ"), QStringLiteral("Я буксирую подводный объект.")),
        codeLine(QStringLiteral("KK"), QStringLiteral("Буксирный трос оборвался.")),
        codeLine(QStringLiteral("KL"), QStringLiteral("Прошу подать буксир с кормы.")),
        codeLine(QStringLiteral("KM"), QStringLiteral("Я могу взять вас на буксир.")),
        codeLine(QStringLiteral("KN"), QStringLiteral("Подайте буксирный трос.")),
        codeLine(QStringLiteral("KN1"), QStringLiteral("Подайте буксирный трос с носа.")),
        codeLine(QStringLiteral("LA"), QStringLiteral("Моё судно дрейфует.")),
        codeLine(QStringLiteral("LF"), QStringLiteral("Вам следует прекратить травить трос.")),
        codeLine(QStringLiteral("YO"), QStringLiteral("Я намерен установить связь посредством ... "
                                                      "(дополнение из таблицы I).")),
    };
    // Not const, unlike the general list, because it is padded and extended below.
    QStringList medical = {
        codeLine(QStringLiteral("MAA"), QStringLiteral("Прошу срочной медицинской консультации.")),
        codeLine(QStringLiteral("MBF"),
                 QStringLiteral("Поражённая часть тела: (дополнение из таблицы М-I).")),
        codeLine(QStringLiteral("MQE"), mqeMeaning),
    };
    // A signal after the line bound, which no lookup reaches.
    while (medical.size() < dataset::medicalBound)
        medical << QString();
    // The padding puts this entry at index medicalBound, counted from 0: the lines before it
    // number exactly medicalBound, so reading that many lines stops just short of it.
    medical << codeLine(QStringLiteral("MZZ"), QStringLiteral("За границей чтения."));

    return writeDataFile(folder, dataset::singleLetterFile, letters) &&
           writeDataFile(folder, dataset::generalFile, general) &&
           writeDataFile(folder, dataset::medicalFile, medical) &&
           writeDataFile(folder, QStringLiteral("tabl1.txt"),
                         {QStringLiteral("Таблица дополнений I. Средства связи"),
                          QStringLiteral("1 — Азбука Морзе флажками"),
                          QStringLiteral("2 — Мегафон")}) &&
           writeDataFile(folder, QStringLiteral("tabl2.txt"),
                         {QStringLiteral("Таблица дополнений II. Вид помощи"),
                          QStringLiteral("0 — Вода"), QStringLiteral("3 — Водоотливные средства"),
                          QStringLiteral("\"9 — Прочее, по усмотрению\"")}) &&
           writeDataFile(folder, QStringLiteral("tabl3.txt"),
                         {QStringLiteral("Таблица дополнений III. Направление"),
                          QStringLiteral("1 — Северо-восточное")}) &&
           writeDataFile(folder, QStringLiteral("tablM1.txt"),
                         {QStringLiteral("Таблица М-I. Части тела"), QStringLiteral("01 — Голова"),
                          QStringLiteral("32 — Спина")}) &&
           writeDataFile(folder, QStringLiteral("tablM2.txt"),
                         {QStringLiteral("Таблица М-II. Список общих болезней"),
                          QStringLiteral("01 — Выкидыш"), QStringLiteral("32 — Малярия")});
}
