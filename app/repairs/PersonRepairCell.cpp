/*
 * Keeps a copy of the order, then shows its content, its creation date and a status worked out
 * from state and shop_state.
 */
#include "app/repairs/PersonRepairCell.h"

void PersonRepairCell::setPersonRepairModel(const PersonRepairModel &model)
{
    m_model = model;
    fill(model.content, QStringLiteral("报修日期："), model.create_time,
         RecordStatus::personRepair(model.state, model.shop_state));
}
