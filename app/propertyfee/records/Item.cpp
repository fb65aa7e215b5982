/*
 * Turns the flat arrears rows into bill-month nodes and lists or adds up their amounts.
 * nodesFromRows reads each row into an ArrearsRecordModel and files it under the node whose title
 * equals its `yearmonth`, creating that node the first time the month appears. amounts and total
 * then read `actualfee` from each node's rows.
 */
#include "app/propertyfee/records/Item.h"

#include "app/common/AmountFormatter.h"

QStringList Item::amounts() const
{
    QStringList texts;
    for (const ArrearsRecordModel &row : nodeChildren)
        texts.append(row.actualfee);
    return texts;
}

QString Item::total(const QString &format) const
{
    // AmountFormatter adds the raw texts, so no amount passes through a floating-point number
    // here.
    return AmountFormatter::formatSum(format, amounts());
}

QList<Item> Item::nodesFromRows(const QJsonArray &rows)
{
    QList<Item> nodes;
    for (const QJsonValue &entry : rows) {
        const ArrearsRecordModel row = recordWithDataDict<ArrearsRecordModel>(entry.toObject());
        bool matched = false;
        // Titles stay unique because a node is created only when none matched, so at most one node
        // takes each row. Example: months m1, m2, m1 give two nodes, and the first holds rows one
        // and three.
        for (Item &node : nodes) {
            if (node.titleNameSet == row.yearmonth) {
                node.nodeChildren.append(row);
                matched = true;
            }
        }
        if (!matched) {
            Item node;
            node.titleNameSet = row.yearmonth;
            node.nodeChildren.append(row);
            nodes.append(node);
        }
    }
    return nodes;
}

QStringList Item::amounts(const QList<Item> &items)
{
    QStringList texts;
    for (const Item &node : items)
        texts += node.amounts();
    return texts;
}
