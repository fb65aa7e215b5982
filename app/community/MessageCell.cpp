/*
 * Lays out a message row once and refits it on each fill. The white container holds a picture, the
 * title, the date and the text. fill chooses between the picture layout (container 111 high, text
 * from x 117, up to 56 points of text) and the text-only layout (one 21-point line, labels from x
 * 13). rowHeight reads back the picture view's hidden state and the text label's frame as fill
 * left them, so a cell should be filled before its height is asked.
 */
#include "app/community/MessageCell.h"

#include "app/common/AppStyle.h"
#include "app/common/TimeCharge.h"
#include "app/views/SelectedBgView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ViewProps.h"

#include <QDateTime>
#include <QFileInfo>
#include <QUrl>

namespace {

const QString kDateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

} // namespace

MessageCell::MessageCell() : pf::TableViewCell(pf::TableViewCell::Style::Default, kIdentifier)
{
    setBackgroundColor(pf::Color::clear());
    pf::View *content = contentView();
    content->setBackgroundColor(pf::Color::clear());
    setSelectedBackgroundView(new SelectedBgView(content->bounds()));
    m_containerView = pf::add(content, new pf::View(QRectF(5, 5, 310, 111)),
                              {.background = pf::Color::whiteColor(), .cornerRadius = 4});
    m_msgImageView = pf::add(m_containerView, new NetImageView(QRectF(8, 8, 100, 95)));
    m_msgImageView->setPlaceholderImage(pf::Image::named(QStringLiteral("contentIamge_no_bg.png")));
    m_titleLbl = pf::add(m_containerView, new pf::Label(QRectF(117, 8, 125, kLineHeight)),
                         {.background = pf::Color::clear(),
                          .textColor = AppColor::bodyText(),
                          .font = pf::Font::boldSystemFont(15)});
    m_dateLbl = pf::add(m_containerView, new pf::Label(QRectF(242, 8, 60, kLineHeight)),
                        {.background = pf::Color::clear(),
                         .textColor = AppColor::secondaryText(),
                         .font = AppFont::tiny(),
                         .alignment = Qt::AlignRight | Qt::AlignVCenter});
    m_contentLbl = pf::add(
        m_containerView, new pf::Label(QRectF(117, kContentY, 183, kLineHeight)),
        {.background = pf::Color::clear(), .textColor = AppColor::secondaryText(), .font = AppFont::note()});
    m_readImageView =
        pf::add(m_containerView, new pf::ImageView(pf::Image::named(QStringLiteral("msg_unread.png"))),
                {.hidden = true});
    // The unread dot sits in the container's top-left corner, hidden until fill finds an unread
    // message.
    m_readImageView->setFrame(QRectF(2, 2, 10, 10));
}

bool MessageCell::showsPicture(const QString &imageurl)
{
    if (imageurl.isEmpty())
        return false;
    const QString suffix = QFileInfo(QUrl(imageurl).path()).suffix().toLower();
    return suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg") ||
           suffix == QLatin1String("png");
}

QString MessageCell::dateText(const QString &creationtime, qint64 nowSeconds)
{
    const QString text = TimeCharge::longlongToDateTime(creationtime);
    const QDateTime when = QDateTime::fromString(text, kDateTimeFormat);
    // A time that can't be parsed in this format gives an empty date.
    if (!when.isValid())
        return {};
    const QDate day = when.date();
    const QDate today = QDateTime::fromSecsSinceEpoch(nowSeconds).date();
    // The year test comes first, so a date in another year shows only its year even when its month
    // and day match today's.
    if (day.year() != today.year())
        return when.toString(QStringLiteral("yyyy"));
    if (day == today)
        return when.toString(QStringLiteral("HH:mm"));
    return when.toString(QStringLiteral("MM-dd"));
}

void MessageCell::clear()
{
    // Only the marker is touched; texts and the picture stay until the next fill.
    m_readImageView->setHidden(true);
}

void MessageCell::fill(const MsgCenter &message, qint64 nowSeconds)
{
    m_readImageView->setHidden(!message.isUnread());
    const bool picture = showsPicture(message.imageurl);
    if (picture)
        m_msgImageView->setImageURL(QUrl(message.imageurl));
    else
        m_msgImageView->setImageURL(QUrl());
    m_titleLbl->setText(message.name);
    m_contentLbl->setText(message.content);
    // With a picture, the text may wrap to any number of lines; the frame set below caps how much
    // of it shows.
    m_contentLbl->setNumberOfLines(picture ? 0 : 1);
    const qreal fitted = m_contentLbl->sizeThatFits(QSizeF(125, 0)).height();
    QRectF container = m_containerView->frame();
    QRectF title = m_titleLbl->frame();
    QRectF content = m_contentLbl->frame();
    m_msgImageView->setHidden(!picture);
    if (picture) {
        // The fitted height is kept between one line and 56 points. Example: 40 stays 40, 70
        // becomes 56, and 15 becomes 21.
        content.setHeight(fitted > kMaxContentHeight ? kMaxContentHeight
                          : fitted > kLineHeight     ? fitted
                                                     : kLineHeight);
        container.setHeight(111);
        title.setX(117);
        title.setWidth(125);
        content.setX(117);
        content.setWidth(183);
    } else {
        content.setHeight(kLineHeight);
        // 33 + 26 + 21 gives an 80-point container for a text-only message.
        container.setHeight(content.y() + 26 + kLineHeight);
        title.setX(13);
        title.setWidth(229);
        content.setX(13);
        content.setWidth(287);
    }
    m_titleLbl->setFrame(title);
    m_contentLbl->setFrame(content);
    m_containerView->setFrame(container);
    m_dateLbl->setText(dateText(message.creationtime, nowSeconds));
}

qreal MessageCell::rowHeight() const
{
    if (!m_msgImageView->isHidden())
        return kPictureRowHeight;
    // Example without a picture: 21 + 33 + 26 + 10 = 90, which is the 80-point container plus its
    // 5-point margin above and 5 below.
    return m_contentLbl->frame().height() + m_contentLbl->frame().y() + 26 + 10;
}
