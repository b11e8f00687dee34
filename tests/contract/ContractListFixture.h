#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <tuple>

// What the contract list and form tests start from: the databases of a
// signed-in user with contract rights, and the company dictionaries the
// search panel and the forms look names up in.
namespace ContractListFixture {

extern const QString kMe;   // the signed-in user's phone

// item id, range (-1 none)
using Rights = QList<std::tuple<int, int>>;

bool openDatabases();
// Stores the signed-in user (store 1, phone kMe) with these contract rights.
void signInAs(bool manager, const Rights &rights);
// Areas 政务区 (5) and 蜀山区 (6); stores 三里庵店 (1), 总店 (2), a second
// 三里庵店 (3), and past an int 滨湖店 (3000000004, a number) and 政务店
// ("3000000005"); staff 张三 (11), 李四 (12), 王六 ("3000000013"); payment
// ways 月付,季付.
void storeDictionaries();
// Stores the column choice of the sale (kind 0) or rent (kind 1) list.
void storeColumns(int listKind, const QList<int> &ids);
// The stores of workcenter/allstaff: 张三 works in 三里庵店 and in 总店 with
// different phones.
QJsonArray staffReply();
QString compact(const QJsonArray &array);

} // namespace ContractListFixture
