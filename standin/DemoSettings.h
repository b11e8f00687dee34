#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

// What a demo company keeps in its settings: the dictionaries the listings
// draw their values from, the settings objects of the modules, and the
// catalogue of permission items. The generator stores the settings objects
// in the company database, from where the server paths answer them, so later
// settings pages can change them.
namespace standin {
namespace demosettings {

// Dictionaries; listings take their values only from these.
QStringList decorations();       // "装修"
QStringList certificates();      // "房产证"
QStringList houseTypes();        // "房屋类型"
QStringList tags();              // "标签"
QStringList layouts();           // "户型"
QStringList saleTags();
QStringList rentTags();
QStringList payWays();           // rent payment ways
QStringList traffic();
QStringList property1();         // property rights
QStringList property2();         // certificate age
QStringList facilities();
QStringList sources();
QStringList towards();
QStringList saleStates();        // the values of a sale listing's `newstate`
QStringList rentStates();

// The settings objects, one per server path: the path and its reply `data`.
struct Download
{
    QString path;
    QJsonValue data;
};
QList<Download> companyDownloads();

// Permission items: groups of items as the rights reply carries them.
struct RightItem
{
    int id;
    const char *group;
    const char *name;
    const char *sons;   // sub-options offered, "," separated; empty when none
};
const QList<RightItem> &rightItems();

} // namespace demosettings
} // namespace standin
