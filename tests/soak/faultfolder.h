// A program folder for one fault case: the tunes, a score file in some state, its permissions, and files kept aside.
#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <sys/types.h>

class FaultFolder
{
public:
    enum class ScoreFile {
        Missing,
        Bytes,        // a file holding the bytes
        Directory,
        NamedPipe,    // no program writes to it
        LinkToDevice, // a symbolic link to a null device node of this folder's own (needs root)
        LinkToFile,   // a symbolic link to a file elsewhere holding the bytes
        DanglingLink, // a symbolic link into a folder that does not exist
    };

    // A temporary folder that every user may enter, holding the program
    // folder, a runtime folder for Qt and a home folder.
    FaultFolder();
    bool isValid() const { return valid_; }

    enum class Place { Program, User }; // the score file beside the program, or per user

    QString path() const;  // the program folder
    QString scoreFilePath(Place place = Place::Program) const;
    QString dataHomePath() const; // $XDG_DATA_HOME of a run
    QString runtimePath() const;
    QString homePath() const;
    static QStringList tuneNames();

    // Into the program folder.
    bool copyTunes();
    bool write(const QString &name, const QByteArray &bytes);
    bool placeScoreFile(ScoreFile kind, const QByteArray &bytes);
    // Beside the program folder; the path, or an empty text on failure.
    QString writeAside(const QString &name, const QByteArray &bytes);

    // The permission bits of the program folder and of the score file.
    bool setModes(int folderMode, int fileMode);
    // A per-user score file holding the bytes, in a folder of that mode.
    bool placeUserScoreFile(const QByteArray &bytes, int folderMode);
    // The runtime and home folders become the user's, for a run as that user.
    bool handOver(uid_t user, gid_t group);

    // Whether the score file is, seen from here, in `state`: "new" (ten good
    // lines), "old" (these bytes), "missing", "directory" or "special" (a
    // pipe or a device, also behind a link).
    bool scoreFileIs(const QString &state, const QByteArray &old, Place place = Place::Program) const;
    QString scoreFileState(Place place = Place::Program) const;

    // The first bytes of an installed soundfont (empty when none is installed).
    static QByteArray truncatedSoundFont(int size);
    // Neither PulseAudio nor ALSA finds a sound device.
    QProcessEnvironment noAudioDeviceEnvironment();

private:
    QTemporaryDir dir_;
    bool valid_ = false;
};
