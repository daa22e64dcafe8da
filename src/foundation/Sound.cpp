#include "foundation/Sound.h"

#include "platform/kit/Paths.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

bool PLAYSOUND(const QString& soundFile)
{
    if (soundFile.trimmed().isEmpty() || !QCoreApplication::instance())
        return false;
    const QString path = ResolvePath(soundFile.trimmed());
    if (!QFileInfo(path).isFile() || QMediaDevices::audioOutputs().isEmpty())
        return false;
    // The effect lives until it has played; loading is asynchronous, so the answer waits for it
    // (never for the sound's end) to say whether playing starts.
    auto* effect = new QSoundEffect(QMediaDevices::defaultAudioOutput(), QCoreApplication::instance());
    effect->setSource(QUrl::fromLocalFile(path));
    if (effect->status() == QSoundEffect::Loading || effect->status() == QSoundEffect::Null) {
        QEventLoop loop;
        QObject::connect(effect, &QSoundEffect::statusChanged, &loop, [effect, &loop] {
            if (effect->status() != QSoundEffect::Loading)
                loop.quit();
        });
        QTimer::singleShot(3000, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (effect->status() != QSoundEffect::Ready) {
        effect->deleteLater();
        return false;
    }
    QObject::connect(effect, &QSoundEffect::playingChanged, effect, [effect] {
        if (!effect->isPlaying())
            effect->deleteLater();
    });
    effect->play();
    return true;
}
