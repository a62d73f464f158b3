/*
 * Plays short wave sounds from the program's resources by name, and speaks card names from a voice
 * pack that is registered on demand. Each sound's length is read from its WAV header, so a caller
 * can hold its queue for that long even when nothing is heard. Play and SpeakCard share one lazily
 * made QSoundEffect per resource path in Effects, each parented to the player. Both check for an
 * audio output only once, on the first sound. Without an output, Play still returns the length,
 * and SpeakCard still returns true.
 */
#include "table/sound_player.h"

#include <QAudioDevice>
#include <QFile>
#include <QMediaDevices>
#include <QResource>
#include <QSoundEffect>
#include <QUrl>
#include <QtEndian>
#include <array>

#include "table/pictures.h"

namespace rovan::table {

SoundPlayer::SoundPlayer(QObject* parent) : QObject(parent) {}
SoundPlayer::~SoundPlayer() = default;

int SoundPlayer::LengthMs(const QString& name) {
    InitProgramResources();
    return WavLengthMs(QStringLiteral(":/sounds/%1.wav").arg(name));
}

// Reads the whole file and walks the RIFF chunks. The length is the data chunk's byte count times
// 1000, divided by the byte rate taken from the fmt chunk; for example, 88200 data bytes at 44100
// bytes per second give 2000 ms. A missing file, a bad header, no data chunk, or a data chunk met
// before any fmt chunk all give 0.
int SoundPlayer::WavLengthMs(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return 0;
    const QByteArray data = file.readAll();
    // RIFF header, then chunks: "fmt " gives the byte rate, "data" the length.
    if (data.size() < 12 || !data.startsWith("RIFF") || data.mid(8, 4) != "WAVE") return 0;
    qint64 pos = 12;
    quint32 byteRate = 0;
    while (pos + 8 <= data.size()) {
        const QByteArray id = data.mid(pos, 4);
        const quint32 size = qFromLittleEndian<quint32>(data.constData() + pos + 4);
        // The byte rate lies 16 bytes into the chunk: 8 bytes of chunk header plus 8 bytes of
        // format fields. The bounds check keeps this 4-byte read inside the buffer.
        if (id == "fmt " && pos + 20 <= data.size()) byteRate = qFromLittleEndian<quint32>(data.constData() + pos + 16);
        if (id == "data") {
            if (byteRate == 0) return 0;
            // A truncated file can claim more data than it holds, so only the bytes actually
            // present are counted.
            const qint64 bytes = std::min<qint64>(size, data.size() - pos - 8);
            return static_cast<int>(bytes * 1000 / byteRate);
        }
        // Chunks are padded to an even size, so a chunk of odd size skips one extra byte.
        pos += 8 + size + (size & 1);
    }
    return 0;
}

int SoundPlayer::Play(const QString& name) {
    if (!Enabled) return 0;
    const int length = LengthMs(name);
    if (length == 0) return 0;
    // The device list is queried once for the life of this player; an output that appears later is
    // not noticed.
    if (!DeviceChecked) {
        DeviceChecked = true;
        HaveDevice = !QMediaDevices::audioOutputs().isEmpty();
    }
    if (!HaveDevice) return length;
    // The reference into the hash creates an empty slot on first use. The slot is filled with an
    // effect whose parent is the player, so the effect is deleted with the player.
    QSoundEffect*& effect = Effects[name];
    if (!effect) {
        effect = new QSoundEffect(this);
        effect->setSource(QUrl(QStringLiteral("qrc:/sounds/%1.wav").arg(name)));
    }
    effect->play();
    return length;
}

namespace {
const QString VoiceRoot = QStringLiteral("/vokvoice");
constexpr std::array<const char*, 10> LanguageCodes = {"Eng", "Rus", "Deu", "Fra", "Spa",
                                                       "Chi", "Ita", "Cze", "Jap", "Kor"};
}  // namespace

// A language outside 0..9 falls back to index 0. For example, card "Ch07" in language 1 gives
// ":/vokvoice/Ch07VoiceRus.wav".
QString SoundPlayer::VoicePath(const QString& cardName, int language) {
    const int l = language >= 0 && language < 10 ? language : 0;
    return QStringLiteral(":") + VoiceRoot + QStringLiteral("/") + cardName + QStringLiteral("Voice") +
           QString::fromLatin1(LanguageCodes[static_cast<std::size_t>(l)]) + QStringLiteral(".wav");
}

bool SoundPlayer::SpeakCard(const QString& packFile, const QString& cardName, int language) {
    // The pack is registered only once; after that, packFile is ignored. A failed registration
    // leaves VoicePack empty, so the next call tries again.
    if (VoicePack.isEmpty()) {
        if (packFile.isEmpty() || !QResource::registerResource(packFile, VoiceRoot)) return false;
        VoicePack = packFile;
    }
    const QString path = VoicePath(cardName, language);
    const int length = WavLengthMs(path);
    if (length == 0) return false;
    // Sound switched off still counts as success, because the spoken name does exist in the pack.
    if (!Enabled) return true;
    if (!DeviceChecked) {
        DeviceChecked = true;
        HaveDevice = !QMediaDevices::audioOutputs().isEmpty();
    }
    if (!HaveDevice) return true;
    QSoundEffect*& effect = Effects[path];
    if (!effect) {
        effect = new QSoundEffect(this);
        effect->setSource(QUrl(QStringLiteral("qrc") + path));
    }
    effect->play();
    return true;
}

}  // namespace rovan::table
