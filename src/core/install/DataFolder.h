#pragma once

#include <QString>
#include <QStringView>

#include <utility>

// Where the archives, photos, attachments, exports and the password store live. One rule for
// the program and the tool:
//   1. the folder named on the command line (--folder DIR);
//   2. else the folder in the environment variable ZAFFERINA_FOLDER;
//   3. else the executable's own folder, when it is a writable portable folder (copying it
//      moves the program with all its data);
//   4. else, for an installed copy, the user's data folder (~/.local/share/Zafferina on
//      Linux), made with the initial password store on first start.
class DataFolder
{
public:
    static constexpr char EnvironmentVariable[] = "ZAFFERINA_FOLDER";
    static constexpr QStringView GuideName = u"Guida.pdf";

    enum class Source { Option, Environment, Portable, User };

    // `option` is the --folder value (empty when not given); `executableFolder` is the folder
    // of the running program.
    static DataFolder choose(const QString &option, const QString &executableFolder);

    QString path() const { return m_path; }
    Source source() const { return m_source; }
    // How the folder was chosen, in a few Italian words for the windows and the tool.
    QString describe() const;

    // Makes the user's data folder and puts the initial password store in it on first start;
    // a folder named by the user must already exist. False, with the reason in `error`, when
    // the folder cannot be used.
    bool prepare(QString &error) const;

    // Whether the program can save into the folder: a probe file is created and removed.
    static bool isWritable(const QString &folder);
    // The user's data folder of the installed program.
    static QString userFolder();
    // Whether the executable lives in an installed tree (bin/ beside share/zafferina/),
    // which is never a data folder, even for a user who may write into it.
    static bool isInstalledTree(const QString &executableFolder);
    // The bytes of the store holding the initial password, built into the program.
    static QByteArray initialStore();
    // The user guide: the data folder's, else the one beside the executable (a data folder
    // chosen apart from a portable folder), else the installed one.
    static QString guideFile(const QString &dataFolder, const QString &executableFolder);

private:
    DataFolder(QString path, Source source) : m_path(std::move(path)), m_source(source) {}

    QString m_path;
    Source m_source;
};
