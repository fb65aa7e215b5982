/*
 * Uploads a form's photo files one after another and collects the server ids. start resets all
 * state and sends photo 0. Each accepted reply adds its id and sends the next photo, and after the
 * last one `finished` gets the ids in photo order. Any failure goes through stop, which ends the
 * chain, may show a toast and runs `broken`. Requests use m_requests as their context, and each
 * start replaces it.
 */
#include "app/repairs/PhotoUploadChain.h"

#include "app/net/LMClientAPI.h"
#include "app/shell/Blurb.h"
#include "app/shell/Hud.h"
#include "platform/device/ImageOps.h"

#include <QFile>
#include <QJsonObject>

void PhotoUploadChain::start(const QStringList &paths, Finished finished, std::function<void()> broken)
{
    delete m_requests;
    m_requests = new QObject(this);
    m_paths = paths;
    m_ids.clear();
    m_index = 0;
    m_finished = std::move(finished);
    m_broken = std::move(broken);
    m_running = true;
    upLoadPhoto(0);
}

void PhotoUploadChain::upLoadPhoto(int index)
{
    // An index past the list, or an empty list, gives an empty path, an unreadable file and an
    // empty JPEG. The chain then stops here, and `finished` never runs.
    QFile file(m_paths.value(index));
    const QImage picture = file.open(QIODevice::ReadOnly) ? QImage::fromData(file.readAll()) : QImage();
    const QByteArray jpeg = pf::ImageOps::jpeg(picture, kJpegQuality);
    // A file that cannot be read back (the caches folder may have been emptied) never goes out empty.
    if (jpeg.isEmpty()) {
        // Hides the loading indicator before the toast that stop shows.
        hud::hideLoading();
        stop(kBadReply);
        return;
    }
    QObject *context = m_requests;
    LMClientAPI::uploadERepairImage(
        {{QStringLiteral("file"), jpeg}}, kPath, context,
        [this](const QString &, const QJsonObject &reply) { uploaded(reply); },
        [this](const QString &, const pf::HttpError &error) {
            // A failed request shows its error for 1.5 seconds. Stopping with an empty toast
            // avoids a second message.
            hud::hideLoadingWithErr(error.description, 1.5);
            stop(QString());
        });
}

void PhotoUploadChain::uploaded(const QJsonObject &reply)
{
    // The success message is shown for every reply, including empty or refused ones handled below.
    hud::hideLoadingWithSuc(QStringLiteral("更新成功"), 1);
    if (reply.isEmpty()) {
        // An empty reply stops the chain without a toast.
        stop(QString());
        return;
    }
    const QJsonValue ok = reply.value(QStringLiteral("ok"));
    const QString id = reply.value(QStringLiteral("id")).toString();
    // "ok" must be a string that reads as 1 and the id must be non-empty: {"ok":"1","id":"57"} is
    // accepted, while a numeric 1 for "ok" is refused.
    const bool accepted =
        ok.isString() && !ok.toString().isEmpty() && ok.toString().toInt() == 1 && !id.isEmpty();
    if (!accepted) {
        stop(kBadReply);
        return;
    }
    m_ids.append(id);
    ++m_index;
    if (m_index < m_paths.size()) {
        // Shows loading again before each further photo goes out.
        hud::showLoading();
        upLoadPhoto(m_index);
        return;
    }
    // The chain is marked finished before `finished` runs, so the callback sees isRunning as
    // false.
    m_running = false;
    if (m_finished)
        m_finished(m_ids);
}

void PhotoUploadChain::stop(const QString &toast)
{
    // The ids and the index reached are kept after a stop and stay readable until the next start.
    m_running = false;
    if (!toast.isEmpty())
        Blurb::makeText(toast)->setDuration(1).show();
    if (m_broken)
        m_broken();
}
