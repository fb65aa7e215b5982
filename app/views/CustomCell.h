// The row of the record lists: a small status image at the left with a short title under it, two or
// three lines of detail text to its right, and a disclosure arrow at the right edge.
#pragma once

#include "platform/ui/Image.h"
#include "platform/ui/TableViewCell.h"

#include <QStringList>

namespace pf {
class ImageView;
class Label;
} // namespace pf

class CustomCell : public pf::TableViewCell {
    Q_OBJECT
public:
    // With 2 or 3 detail lines; any other number makes no detail labels.
    CustomCell(const QString &reuseIdentifier, int contentLineNum);
    // Filled at once: one label per text, spread over 48 pt. These labels and head views are not reached
    // by the setters below.
    CustomCell(const QString &reuseIdentifier, const pf::Image &headImage, const QString &headTitle,
               const QStringList &contentArray);

    QString headTitle() const { return m_headTitle; }
    QString content1() const { return m_content[0]; }
    QString content2() const { return m_content[1]; }
    QString content3() const { return m_content[2]; }
    // Each shows its text in the matching label only when the text differs from the one stored.
    void setHeadTitle(const QString &text);
    void setContent1(const QString &text) { setContent(0, text); }
    void setContent2(const QString &text) { setContent(1, text); }
    void setContent3(const QString &text) { setContent(2, text); }
    // Shown in headImgView every time.
    void setHeadImage(const pf::Image &image);
    pf::Image headImage() const { return m_headImage; }

    pf::Label *headLabel() const { return m_headLabel; }
    pf::ImageView *headImgView() const { return m_headImgView; }
    pf::ImageView *arrowView() const { return m_arrow; }
    pf::Label *content1Label() const { return m_contentLabels[0]; }
    pf::Label *content2Label() const { return m_contentLabels[1]; }
    pf::Label *content3Label() const { return m_contentLabels[2]; }
    // The labels the array builder made, in order.
    const std::vector<pf::Label *> &contentArrayLabels() const { return m_arrayLabels; }

private:
    void setUpCell(pf::ImageView *head, pf::Label *title);
    void setContent(int index, const QString &text);

    QString m_headTitle;
    QString m_content[3];
    pf::Image m_headImage;
    pf::Label *m_headLabel = nullptr;
    pf::ImageView *m_headImgView = nullptr;
    pf::ImageView *m_arrow = nullptr;
    pf::Label *m_contentLabels[3] = {nullptr, nullptr, nullptr};
    std::vector<pf::Label *> m_arrayLabels;
};
