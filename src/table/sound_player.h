#pragma once

// The sound cues: short wave sounds of the program played by name. Playing
// never fails: without an audio device, or for a name the program lacks, the
// cue is silent. A cue that is waited for reports its length, so that the
// table holds its queue for exactly as long as the sound lasts.

#include <QHash>
#include <QObject>
#include <QString>

class QSoundEffect;

namespace rovan::table {

class SoundPlayer : public QObject {
    Q_OBJECT

public:
    explicit SoundPlayer(QObject* parent = nullptr);
    ~SoundPlayer() override;

    void SetEnabled(bool on) { Enabled = on; }
    bool IsEnabled() const { return Enabled; }
    // Plays the cue; returns its length in milliseconds (0 when unknown or silent).
    int Play(const QString& name);
    // The length of ":/sounds/<name>.wav" from its header, 0 when there is none.
    static int LengthMs(const QString& name);
    // The length of a WAV resource at `path` (":/..."), 0 when there is none.
    static int WavLengthMs(const QString& path);

    // Speaks a card's name ("Ch07" .. "Pi5A", see CardImageName) in language
    // 0..9 from the voice pack `packFile` (empty: not found). The pack stays
    // registered once loaded. False, silently, when the pack or the name is
    // missing; true when the name is played or sound is off.
    bool SpeakCard(const QString& packFile, const QString& cardName, int language);
    // The resource path of a spoken name once the voice pack is loaded.
    static QString VoicePath(const QString& cardName, int language);

private:
    bool Enabled = true;
    bool DeviceChecked = false;
    bool HaveDevice = false;
    QHash<QString, QSoundEffect*> Effects;
    QString VoicePack;  // the registered voice pack file
};

}  // namespace rovan::table
