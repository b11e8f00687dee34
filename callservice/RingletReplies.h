#pragma once

#include <QJsonValue>
#include <QString>

// What the phone-call service pages make of the server's answers.
namespace ringlet {

// A page of a list as the server answers one that holds nothing (a company
// with no rows yet, a search that finds none): its rows null or left out and
// its total 0 or left out. Given back with an empty list of rows, so that the
// list's shape check takes it and the page shows none; anything else comes
// back as it was, for the check to judge.
QJsonValue withEmptyRows(const QJsonValue &data, const QString &rowsKey = QStringLiteral("data"));

} // namespace ringlet
