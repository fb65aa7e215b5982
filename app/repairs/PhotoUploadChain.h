// Uploads the saved photos of a form one at a time to "/1.0/photo" (part "file", JPEG of quality 0.1),
// each started from the previous one's reply, and hands the ids over in photo order after the last one.
// A chain that breaks (an unreadable file, a refused or failed upload) says why and hands nothing over;
// the next start begins again from the first photo with no ids.
#pragma once

#include <QObject>
#include <QStringList>
#include <functional>

class PhotoUploadChain : public QObject {
    Q_OBJECT
public:
    static inline const QString kPath = QStringLiteral("/1.0/photo");
    static inline const QString kBadReply = QStringLiteral("请求数据错误，请重新提交！");
    static constexpr double kJpegQuality = 0.1;

    using Finished = std::function<void(const QStringList &ids)>;
    explicit PhotoUploadChain(QObject *parent = nullptr) : QObject(parent) {}

    // Starts over with `paths`; `finished` gets the ids, `broken` runs when the chain stops short.
    void start(const QStringList &paths, Finished finished, std::function<void()> broken);
    bool isRunning() const { return m_running; }
    const QStringList &arrPhotoId() const { return m_ids; }
    int iPhotoNum() const { return m_index; }

private:
    void upLoadPhoto(int index);
    void uploaded(const QJsonObject &reply);
    void stop(const QString &toast);

    QStringList m_paths;
    QStringList m_ids;
    int m_index = 0;
    bool m_running = false;
    Finished m_finished;
    std::function<void()> m_broken;
    QObject *m_requests = nullptr; // the context of the upload under way; replaced when starting over
};
