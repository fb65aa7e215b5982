// A row of the door-access hub's lists: the other party, the creation time ("MM-dd HH:mm"), the
// community and the record's state in its colour.
#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/TableViewCell.h"

#include <QJsonObject>
#include <optional>

namespace pf {
class ImageView;
class Label;
} // namespace pf

class EntranceReplyCell : public pf::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("EntranceReplyCell");
    static constexpr qreal kHeight = 50;

    struct State {
        QString text; // null: the text is left as it was
        pf::Color color;
    };

    EntranceReplyCell();

    // Shows `record` of the application list, or of the authorisation list when `replyList`.
    void setRecord(const QJsonObject &record, bool replyList);
    // The state a record shows in a list; none for a record of another type.
    static std::optional<State> stateOf(const QJsonObject &record, bool replyList);

    pf::Label *nameLbl() const { return m_nameLbl; }
    pf::Label *dateLbl() const { return m_dateLbl; }
    pf::Label *communityLbl() const { return m_communityLbl; }
    pf::Label *stateLbl() const { return m_stateLbl; }

private:
    pf::Label *m_nameLbl;
    pf::Label *m_dateLbl;
    pf::Label *m_communityLbl;
    pf::Label *m_stateLbl;
    pf::ImageView *m_arrowIV;
};
