// The real halvio-server program on a state file of an earlier form that it cannot convert: another program
// holds the file for writing, or its folder cannot take the copy of its bytes (the copy's name too long for
// the file system; a folder that takes no new file). The program does not start: it exits with status 1,
// saying on its error output which file and why, and leaves the file as it was, byte for byte, with no copy
// beside it. Once the file is free, the next start converts it.
#include "platform/foundation/SqliteDatabase.h"
#include "tests/server/EarlierStateFiles.h"
#include "tests/server/ServerClient.h"
#include "tests/support/ServerProgram.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <unistd.h>

namespace conversionrefused {

using servertest::bytesOf;
using servertest::onStateFile;

// The file 44b1d12's server wrote (earlier-states/README.md), of the form before forms were numbered.
const QString kEarlierFile = QStringLiteral("44b1d12.sqlite");

// A copy of the earlier file named `name` in the folder `folder`, as its server left it.
QString copyOfEarlierFile(const QString &folder, const QString &name)
{
    const QString path = QDir(folder).filePath(name);
    EXPECT_TRUE(servertest::copyEarlierState(kEarlierFile, path));
    return path;
}

// Every name the folder of `path` holds, hidden ones included.
QStringList folderEntries(const QString &path)
{
    return QFileInfo(path).dir().entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                           QDir::NoDotAndDotDot);
}

// Starts the program on `path` and expects the conversion refused: no start, the exit status 1, the error
// output naming the file and `why`, and the folder holding the file alone. Reads no byte of the file, which
// would drop a lock this process holds on it.
void expectRefused(const QString &path, const QString &why)
{
    ServerProgram program;
    EXPECT_TRUE(program.start(onStateFile(path)).isEmpty()) << "it started on a file it cannot convert";
    EXPECT_EQ(program.exitCode(), std::optional<int>(1));
    const QString errors = program.errors();
    EXPECT_TRUE(errors.contains("cannot open the state file " + path)) << errors.toStdString();
    EXPECT_TRUE(errors.contains(why)) << errors.toStdString();
    EXPECT_EQ(folderEntries(path), QStringList{QFileInfo(path).fileName()}) << "no copy is left beside it";
}

// Starts the program on `path`, which it converts now, keeping `bytes` beside it.
void expectConverted(const QString &path, const QByteArray &bytes)
{
    ServerProgram program;
    EXPECT_FALSE(program.start(onStateFile(path)).isEmpty()) << program.errors().toStdString();
    EXPECT_EQ(bytesOf(path + ".form-0"), bytes);
}

TEST(ConversionRefusedTest, AFileAnotherProgramHoldsForWritingIsLeftAsItWasAndConvertedOnceFree)
{
    QTemporaryDir dir;
    const QString path = copyOfEarlierFile(dir.path(), "state.sqlite");
    const QByteArray before = bytesOf(path);
    {
        pf::SqliteDatabase holder;
        ASSERT_TRUE(holder.open(path));
        ASSERT_EQ(holder.prepare("begin immediate").step(), pf::SqliteStatement::Done);
        expectRefused(path, "locked");
        ASSERT_EQ(holder.prepare("rollback").step(), pf::SqliteStatement::Done);
    }
    EXPECT_EQ(bytesOf(path), before);
    expectConverted(path, before);
}

TEST(ConversionRefusedTest, ACopyWhoseNameIsTooLongForTheFileSystemIsNotMadeAndTheFileIsLeftAsItWas)
{
    QTemporaryDir dir;
    const long nameMax = pathconf(QFile::encodeName(dir.path()).constData(), _PC_NAME_MAX);
    if (nameMax <= 0 || nameMax > 4096)
        GTEST_SKIP() << "the file system sets no length a name cannot pass";
    // The file's own name fits; "<name>.form-0" is longer than any name the folder takes.
    const QString name = QString(nameMax - 3 - 7, 's') + ".sqlite";
    const QString path = copyOfEarlierFile(dir.path(), name);
    const QByteArray before = bytesOf(path);
    ASSERT_FALSE(before.isEmpty());

    expectRefused(path, path + ".form-0");
    EXPECT_EQ(bytesOf(path), before);
}

TEST(ConversionRefusedTest, AFolderThatTakesNoNewFileGetsNoCopyAndTheFileIsLeftAsItWasAndConvertedOnceItDoes)
{
    QTemporaryDir dir;
    const QString path = copyOfEarlierFile(dir.path(), "state.sqlite");
    const QByteArray before = bytesOf(path);
    const QFile::Permissions writable = QFile::permissions(dir.path());
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                                      QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
    const auto restore = qScopeGuard([&] { QFile::setPermissions(dir.path(), writable); });
    // A user whom permissions do not stop (root) writes in any folder.
    if (QFile probe(dir.filePath("probe")); probe.open(QIODevice::WriteOnly)) {
        probe.remove();
        GTEST_SKIP() << "this user writes in a folder that permits no one to";
    }

    expectRefused(path, path + ".form-0");
    EXPECT_EQ(bytesOf(path), before);
    QFile::setPermissions(dir.path(), writable);
    expectConverted(path, before);
}

} // namespace conversionrefused
