// One row of the address lists' table of differences: what the kind of address (`fromType`: 0 parking,
// 1 property payment) fixes on the one list `PaymentAddressListViewController` runs for both: how its
// pages are asked and read, what an empty page says, how a row is drawn and where an address is deleted.
#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QtGlobal>

struct PaymentAddressKind {
    enum class EmptyLook { Success, Error };
    // A label of a row: its tag, its top inside the row image, grey or black, and its text.
    struct Line {
        int tag = 0;
        qreal y = 0;
        bool grey = false;
        QString (*text)(const QJsonObject &address) = nullptr;
    };

    // A page's request, "%1" the page and "%2" its size.
    QString pagePath = {};
    // Page 1 is asked with an empty page and size, which the server answers with the whole list.
    bool wholeFirstPage = false;
    // Where a reply holds its rows. The empty key: the reply is the list itself, asked with a plain
    // signed GET whose failure hides the loading HUD with its text; a keyed list goes through the
    // screen's tagged request, which says a failure or an empty reply itself.
    QString listKey = {};
    // The look of "无缴费地址" when a page brings no rows (or rows without an "id").
    EmptyLook emptyLook = EmptyLook::Success;
    qreal fontSize = 13;
    QList<Line> lines = {};
    QString note = {};
    // The DELETE of an address, "%1" its id.
    QString deletePath = {};

    // The row of `fromType`: 1 the property payment addresses, anything else the parking addresses.
    static const PaymentAddressKind &of(int fromType);
};
