// The parts of the complaint and repair entry screens: a white menu row with an icon, a title and a
// two-line grey subtitle, and the hotline button that dials the service hotline.
#pragma once

#include <QRectF>
#include <QString>

namespace pf {
class Button;
class View;
} // namespace pf

namespace RepairEntryRow {

pf::Button *addRow(pf::View *parent, const QRectF &frame, const QString &icon, const QString &title,
                   const QString &subtitle, qreal subtitleHeight);
pf::Button *addHotlineButton(pf::View *parent, const QRectF &frame);
// Asks the system to dial the hotline (the call leaves the app).
void callHotline();

} // namespace RepairEntryRow
