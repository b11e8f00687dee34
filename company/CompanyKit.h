#pragma once

#include <QJsonValue>
#include <QSize>
#include <QString>

class CommonAddWidget;
class QWidget;

// What the administration pages share: the signed-in user's standing and the
// shaded pop-up every administration window opens in.
namespace company {

// Base administration rights the home page and the server check.
enum BaseRight { StaffAccounts = 1, StaffComputers = 3, TopUps = 5, Stores = 35 };

bool isManager();
// The manager, or a job holding item; a missing item is no right.
bool mayManage(int item);
// Created as a child of opener, shown over the newest pop-up, centred; the
// caller inserts its page and shows it.
CommonAddWidget *openPopup(QWidget *opener, const QSize &size, const QString &title);

int jsonInt(const QJsonValue &value);
QString jsonText(const QJsonValue &value);

} // namespace company
