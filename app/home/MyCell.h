// The head row of the personal centre: the resident's avatar (circled once loaded), name and mobile
// number over a background picture.
#pragma once

#include "app/common/LMUserDetail.h"
#include "app/views/NetImageView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

#include <QImage>
#include <QPointer>
#include <optional>

class MyCell : public pf::TableViewCell, public NetImageViewDelegate {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("MyCell");

    explicit MyCell(const QString &reuseIdentifier = kIdentifier);

    // Shows the record: the masked mobile number, the avatar when its address names a jpg, jpeg or png
    // picture (else the placeholder), and the name ("设置姓名" when it is blank or missing). Without a
    // record the cell shows the placeholder and no name or number.
    void showUser(const std::optional<LMUserDetail> &user);

    // The picture clipped to the ellipse inset by `inset` on every side, ringed by a 2-point line.
    static QImage circleImage(const QImage &image, qreal inset);

    void imageViewLoadedImage(NetImageView *imageView) override;

private:
    QPointer<NetImageView> m_myImage;
    QPointer<pf::Label> m_myNamePrefix;
    QPointer<pf::Label> m_myName;
    QPointer<pf::Label> m_myMobilePrefix;
    QPointer<pf::Label> m_myMobile;
    QPointer<pf::ImageView> m_bgImage;
};
