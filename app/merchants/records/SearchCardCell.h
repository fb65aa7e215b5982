// A merchant row of the search results and of the home screen's recommendations: the card picture, the
// card name, a short text and the "member" mark.
#pragma once

#include "app/views/NetImageView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

#include <QPointer>

class SearchCardCell : public pf::TableViewCell {
    Q_OBJECT
public:
    explicit SearchCardCell(const QString &reuseIdentifier = QStringLiteral("SearchCardCell"));

    NetImageView *contentImg() const { return m_contentImg; }
    pf::Label *nameLbl() const { return m_nameLbl; }
    pf::Label *introLbl() const { return m_introLbl; }
    pf::ImageView *markLbl() const { return m_markLbl; }

private:
    QPointer<NetImageView> m_contentImg;
    QPointer<pf::Label> m_nameLbl;
    QPointer<pf::Label> m_introLbl;
    QPointer<pf::ImageView> m_markLbl;
};
