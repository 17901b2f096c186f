// SPDX-License-Identifier: GPL-3.0-or-later
#include "fixtures.h"

#include "core/dataset.h"
#include "core/flagcatalogue.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>

const QString zuluMeaning = QStringLiteral("Мне нужен буксир.");
const QString ccMeaning = QStringLiteral(
    "Я терплю бедствие, мне нужна помощь (при необходимости дополнение из таблицы II).");
const QString cdMeaning =
    QStringLiteral("Мне нужна помощь следующего рода: ... (дополнение из таблицы II).");
const QString mqeMeaning =
    QStringLiteral("Мой предположительный диагноз: (дополнение из таблицы М-II).");

bool writeDataFile(const QString &folder, const QString &fileName, const QStringList &lines)
{
    QStringEncoder encoder("windows-1251");
    QByteArray bytes;
    for (const QString &line : lines) {
        bytes += encoder.encode(line);
        bytes += "\r\n";
    }
    if (!QDir().mkpath(folder))
        return false;
    QFile file(folder + QLatin1Char('/') + fileName);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

QString signalLine(const QString &code, const QString &meaning)
{
    return code.leftJustified(3, QLatin1Char(' ')) + QStringLiteral("  ") + meaning;
}

bool writeFinderFixture(const QString &folder)
{
    QStringList letters;
    for (int i = 0; i <= lastLetterFlag; ++i) {
        const QString &word = flagEntry(i).combo1Item;
        const QString meaning =
            i == 25 ? zuluMeaning
                    : QStringLiteral("Значение флага %1.").arg(flagEntry(i).selectorItem);
        letters << word.leftJustified(10, QLatin1Char(' ')) + meaning;
    }
    letters << QString() << QStringLiteral("Однобуквенные сигналы с цифрами:")
            << QStringLiteral("A с тремя цифрами — азимут или пеленг.")
            << QStringLiteral("D с двумя, четырьмя или шестью цифрами — дата.")
            << QStringLiteral("K с одной цифрой — связь посредством ... (дополнение из таблицы I).")
            << QStringLiteral("R с одной или несколькими цифрами — расстояние в милях.")
            << QStringLiteral("Z с четырьмя цифрами — время по Гринвичу.")
            << QStringLiteral("Z с одной цифрой — вызов береговой станции.");

    const QStringList general = {
        signalLine(QStringLiteral("AB"), QStringLiteral("Сигнал процедуры: всё до ...")),
        signalLine(QStringLiteral("CC"), ccMeaning),
        signalLine(QStringLiteral("CD"), cdMeaning),
        signalLine(QStringLiteral("EB"),
                   QStringLiteral("Судно терпит бедствие (или дополнение из таблицы III).")),
        signalLine(QStringLiteral("KJ"), QStringLiteral("Я буксирую подводный объект.")),
        signalLine(QStringLiteral("KK"), QStringLiteral("Буксирный трос оборвался.")),
        signalLine(QStringLiteral("KL"), QStringLiteral("Прошу подать буксир с кормы.")),
        signalLine(QStringLiteral("KM"), QStringLiteral("Я могу взять вас на буксир.")),
        signalLine(QStringLiteral("KN"), QStringLiteral("Подайте буксирный трос.")),
        signalLine(QStringLiteral("KN1"), QStringLiteral("Подайте буксирный трос с носа.")),
        signalLine(QStringLiteral("LA"), QStringLiteral("Моё судно дрейфует.")),
        signalLine(QStringLiteral("LF"), QStringLiteral("Вам следует прекратить травить трос.")),
        signalLine(QStringLiteral("YO"),
                   QStringLiteral("Я намерен установить связь посредством ... "
                                  "(дополнение из таблицы I).")),
    };
    QStringList medical = {
        signalLine(QStringLiteral("MAA"),
                   QStringLiteral("Прошу срочной медицинской консультации.")),
        signalLine(QStringLiteral("MBF"),
                   QStringLiteral("Поражённая часть тела: (дополнение из таблицы М-I).")),
        signalLine(QStringLiteral("MQE"), mqeMeaning),
    };
    // A signal after the line bound, which no lookup reaches.
    while (medical.size() < dataset::medicalBound)
        medical << QString();
    medical << signalLine(QStringLiteral("MZZ"), QStringLiteral("За границей чтения."));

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
