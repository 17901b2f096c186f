// SPDX-License-Identifier: GPL-3.0-or-later
#include "training/progressstore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

namespace training {

namespace {

const QString fileName = QStringLiteral("progress.json");

// An integer in [low, high], or false.
bool readInt(const QJsonValue &value, int low, int high, int &out)
{
    if (!value.isDouble())
        return false;
    const double d = value.toDouble();
    if (d != double(qint64(d)) || d < low || d > high)
        return false;
    out = int(d);
    return true;
}

bool readExercise(const QJsonValue &value, ExerciseProgress &out)
{
    if (!value.isObject())
        return false;
    const QJsonObject object = value.toObject();
    if (!readInt(object.value(QLatin1String("rounds")), 0, 1 << 30, out.rounds))
        return false;
    const QJsonValue cards = object.value(QLatin1String("cards"));
    if (!cards.isObject())
        return false;
    const QJsonObject cardObject = cards.toObject();
    for (auto it = cardObject.begin(); it != cardObject.end(); ++it) {
        if (!it.value().isArray())
            return false;
        const QJsonArray pair = it.value().toArray();
        CardProgress card;
        if (pair.size() != 2 || !readInt(pair[0], 1, boxCount, card.box) ||
            !readInt(pair[1], 0, out.rounds, card.lastSeen))
            return false;
        out.cards.insert(it.key(), card);
    }
    return true;
}

} // namespace

QByteArray progressToJson(const Progress &progress)
{
    QJsonObject exercises;
    for (auto e = progress.exercises.begin(); e != progress.exercises.end(); ++e) {
        QJsonObject cards;
        for (auto c = e->cards.begin(); c != e->cards.end(); ++c)
            cards.insert(c.key(), QJsonArray{c->box, c->lastSeen});
        exercises.insert(e.key(), QJsonObject{{QLatin1String("rounds"), e->rounds},
                                              {QLatin1String("cards"), cards}});
    }
    const QJsonObject root{{QLatin1String("version"), progressVersion},
                           {QLatin1String("roundLength"), progress.roundLength},
                           {QLatin1String("exercises"), exercises}};
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

bool progressFromJson(const QByteArray &json, Progress &progress)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    const QJsonObject root = document.object();
    int version = 0;
    Progress read;
    if (!readInt(root.value(QLatin1String("version")), progressVersion, progressVersion, version) ||
        !readInt(root.value(QLatin1String("roundLength")), shortRound, longRound,
                 read.roundLength) ||
        (read.roundLength != shortRound && read.roundLength != longRound))
        return false;
    const QJsonValue exercises = root.value(QLatin1String("exercises"));
    if (!exercises.isObject())
        return false;
    const QJsonObject exerciseObject = exercises.toObject();
    for (auto it = exerciseObject.begin(); it != exerciseObject.end(); ++it) {
        ExerciseProgress exercise;
        if (!readExercise(it.value(), exercise))
            return false;
        read.exercises.insert(it.key(), exercise);
    }
    progress = read;
    return true;
}

ProgressStore::ProgressStore(const QString &folder) : folder(folder) {}

QString ProgressStore::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString ProgressStore::path() const
{
    return QDir(folder).filePath(fileName);
}

Progress ProgressStore::load()
{
    note.clear();
    writable = true;
    const QFileInfo info(path());
    if (!info.exists() && !info.isSymLink())
        return {};
    if (!info.isFile()) {
        setAside(QStringLiteral("на его месте не файл"));
        return {};
    }
    if (info.size() > progressFileLimit) {
        setAside(QStringLiteral("файл слишком велик"));
        return {};
    }
    QFile file(path());
    if (!file.open(QIODevice::ReadOnly)) {
        // Unreadable but possibly sound: start afresh, but never write over it.
        writable = false;
        note = QStringLiteral("Прогресс тренировки не удалось прочитать (%1); он не будет "
                              "сохраняться, пока файл %2 недоступен.")
                   .arg(file.errorString(), QDir::toNativeSeparators(path()));
        return {};
    }
    const QByteArray bytes = file.read(progressFileLimit + 1);
    file.close();
    Progress progress;
    if (bytes.size() > progressFileLimit || !progressFromJson(bytes, progress)) {
        setAside(QStringLiteral("файл повреждён"));
        return {};
    }
    return progress;
}

QString ProgressStore::damagedCopyPath() const
{
    const QString base = path() + QStringLiteral(".damaged-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString candidate = base;
    for (int n = 2; QFileInfo::exists(candidate) || QFileInfo(candidate).isSymLink(); ++n)
        candidate = base + u'-' + QString::number(n);
    return candidate;
}

void ProgressStore::setAside(const QString &why)
{
    const QString copy = damagedCopyPath();
    if (QDir().rename(path(), copy)) {
        note = QStringLiteral("Прогресс тренировки не прочитан (%1): начинаем заново. Прежний файл "
                              "сохранён как %2.")
                   .arg(why, QDir::toNativeSeparators(copy));
        return;
    }
    writable = false;
    note =
        QStringLiteral("Прогресс тренировки не прочитан (%1), и файл %2 не удалось переименовать: "
                       "начинаем заново, но прогресс сохраняться не будет.")
            .arg(why, QDir::toNativeSeparators(path()));
}

bool ProgressStore::save(const Progress &progress, QString *error)
{
    auto fail = [&](const QString &why) {
        if (error)
            *error = QStringLiteral("Прогресс не сохранён: %1").arg(why);
        return false;
    };
    if (!writable)
        return fail(QStringLiteral("прежний файл %1 оставлен нетронутым")
                        .arg(QDir::toNativeSeparators(path())));
    if (!QDir().mkpath(folder))
        return fail(
            QStringLiteral("не удалось создать папку %1").arg(QDir::toNativeSeparators(folder)));
    QSaveFile file(path());
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    file.write(progressToJson(progress));
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

} // namespace training
