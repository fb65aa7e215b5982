/*
 * Fills the status row from a complaint: its content, the "投诉日期：" date and the complaint status.
 */
#include "app/repairs/RecordCell.h"

void RecordCell::setComplainListModel(const ComplainListModel &model)
{
    m_model = model;
    fill(model.content, QStringLiteral("投诉日期："), model.create_time,
         RecordStatus::complaint(model.state));
}
