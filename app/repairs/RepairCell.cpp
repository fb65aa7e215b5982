/*
 * Fills the status row from a public order: its content, the "报修日期：" date and the public-repair
 * status.
 */
#include "app/repairs/RepairCell.h"

void RepairCell::setPublicRepairModel(const PublicRepairModel &model)
{
    m_model = model;
    fill(model.content, QStringLiteral("报修日期："), model.create_time,
         RecordStatus::publicRepair(model.state));
}
