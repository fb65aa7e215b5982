// The real halvio-server program, started twice on one state file.
#include "tests/server/ServerClient.h"

#include <QJsonArray>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// The program on a free port; answers its address once it listens, or "" when it does not start.
class ServerProgram {
public:
    ~ServerProgram() { stop(); }

    QString start(const QStringList &arguments)
    {
        m_process.setProgram(QStringLiteral(HALVIO_SERVER_PROGRAM));
        m_process.setArguments(QStringList{"--port", "0", "--quiet"} + arguments);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
        QString address;
        static const QRegularExpression listening(QStringLiteral("listening on (http://\\S+)"));
        testsupport::waitFor([&] {
            m_output += m_process.readAllStandardOutput();
            const QRegularExpressionMatch match = listening.match(QString::fromUtf8(m_output));
            if (match.hasMatch())
                address = match.captured(1);
            return !address.isEmpty() || m_process.state() == QProcess::NotRunning;
        });
        return address;
    }
    bool running() const { return m_process.state() == QProcess::Running; }
    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        testsupport::waitFor([&] { return m_process.state() == QProcess::NotRunning; });
    }

private:
    QProcess m_process;
    QByteArray m_output;
};

servertest::Reply request(pf::HttpMethod method, const QString &address, const QString &path,
                          const pf::HttpParams &form = {})
{
    pf::HttpTransport transport;
    servertest::Reply reply;
    transport.send(
        method, address + servertest::signedPath(path), form, nullptr,
        [&reply](const pf::HttpResponse &response) {
            reply.done = true;
            reply.status = response.status;
            reply.body = response.body;
            reply.json = QJsonDocument::fromJson(response.body).object();
        },
        [&reply](const QString &, const pf::HttpError &) { reply.done = true; });
    EXPECT_TRUE(testsupport::waitFor([&] { return reply.done; }));
    return reply;
}

QStringList repairIds(const QString &address)
{
    QStringList ids;
    const QJsonObject page = request(pf::HttpMethod::Get, address, "/1.0/repair?page=1&pagesize=10").json;
    for (const QJsonValue &row : page.value("repairs").toArray())
        ids << row["id"].toString();
    return ids;
}

} // namespace

TEST(ServerRestartTest, RepairFiledBeforeARestartIsListedAfterIt)
{
    QTemporaryDir dir;
    const QStringList arguments{
        "--key", servertest::kKey, "--secret", servertest::kSecret, "--state", dir.filePath("state.sqlite")};
    QString id;
    {
        ServerProgram first;
        const QString address = first.start(arguments);
        ASSERT_FALSE(address.isEmpty());
        const servertest::Reply filed = request(pf::HttpMethod::Post, address, "/1.0/repair",
                                                {{"category_id", "11"}, {"content", "电梯异响"}});
        id = filed.json["id"].toString();
        ASSERT_FALSE(id.isEmpty()) << filed.text().toStdString();
        EXPECT_EQ(repairIds(address).value(0), id);
        first.stop();
    }
    ServerProgram second;
    const QString address = second.start(arguments);
    ASSERT_FALSE(address.isEmpty());
    const QStringList ids = repairIds(address);
    EXPECT_EQ(ids.value(0), id);
    EXPECT_EQ(ids.count(id), 1);
    EXPECT_EQ(request(pf::HttpMethod::Get, address, "/1.0/repair/" + id)
                  .json["info"]
                  .toObject()["content"]
                  .toString(),
              "电梯异响");
    // The next report gets a number of its own.
    EXPECT_NE(
        request(pf::HttpMethod::Post, address, "/1.0/repair", {{"category_id", "11"}, {"content", "又响了"}})
            .json["id"]
            .toString(),
        id);
    EXPECT_TRUE(second.running());
}
