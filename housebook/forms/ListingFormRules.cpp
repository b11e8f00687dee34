/*
 * Decides, without touching a widget, how the listing forms convert, show and refuse values. The
 * functions keep nothing between calls, so they can run in any order. Several are counterparts:
 * unitTextOfNumber and unitNumberOfText translate a unit both ways, buildingComboText adds the
 * word that buildingNumber takes off, and each price function works out the other's input.
 * firstFailure does not look at contacts itself but reports a message worked out beforehand, as
 * contactFailure does for a list.
 */
#include "ListingFormRules.h"
#include "core/FieldRules.h"
#include "core/NumberText.h"

#include "core/GlobalHelpers.h"

#include <QCollator>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace listingform {

QString buildingNumber(const QString &comboText)
{
    if (comboText == chooseText() || comboText == manualText())
        return QString();
    static const char *const words[] = {"栋", "座", "号楼", "胡同", "弄"};
    QString text = comboText;
    // The order of the list decides, not the position in the text: "3座2栋" loses "栋" and becomes
    // "3座2".
    for (const char *word : words) {
        const QString w = QString::fromUtf8(word);
        if (text.contains(w))
            return text.remove(w);
    }
    return text;
}

QStringList typedUnits()
{
    QStringList units{QStringLiteral("单元")};
    for (int i = 1; i <= 20; ++i)
        units << QStringLiteral("%1单元").arg(i);
    return units;
}

QString unitNumberOfText(const QString &unitText)
{
    QString digits = unitText;
    digits.remove(QStringLiteral("单元"));
    bool ok = false;
    const int n = digits.trimmed().toInt(&ok);
    // "单元" alone leaves an empty text, which fails to parse and so gives -1, as a negative number
    // does.
    return ok && n >= 0 ? QString::number(n) : QStringLiteral("-1");
}

QString unitTextOfNumber(const QString &unitNo)
{
    bool ok = false;
    const int n = unitNo.trimmed().toInt(&ok);
    // Unit 0 is what the old form's preselected "0单元" left on many
    // listings: it shows as its own entry and goes back as stored, and the
    // user who means no unit picks "单元".
    return ok && n >= 0 ? QStringLiteral("%1单元").arg(n) : QStringLiteral("单元");
}

QString roomNumber(const QString &typed)
{
    QString text = typed;
    // Blanks inside the number go too: "12 01" becomes "1201".
    return text.remove(QLatin1Char(' '));
}

QString comparableRoomNumber(const QString &roomNo)
{
    bool ok = false;
    const qlonglong n = roomNo.trimmed().toLongLong(&ok);
    // A text such as "12A", or digits too long for 64 bits, fails to parse and is compared
    // unchanged.
    return ok ? QString::number(n) : roomNo;
}

QString buildingComboText(const QString &buildingNo)
{
    if (buildingNo.contains(QStringLiteral("栋")))
        return buildingNo;
    return buildingNo + QStringLiteral("栋");
}

QList<int> layoutCounts(const QString &hutype)
{
    // "两" is how two halls are written; a layout read without it would
    // turn two halls into none.
    static const QString numerals = QStringLiteral("一二三四五六七八九");
    QString text = hutype;
    text.replace(QStringLiteral("两"), QStringLiteral("2"));
    // The numeral at index 0 stands for 1, hence i + 1. "三室两厅一卫" becomes "3室2厅1卫" and splits into
    // "3", "2", "1" and an empty rest, which the limit of three drops. A text without any of the
    // three words gives a single count, so callers must not expect three entries.
    for (int i = 0; i < numerals.size(); ++i)
        text.replace(numerals.at(i), QString::number(i + 1));
    const QStringList parts = text.split(QRegularExpression(QStringLiteral("[室厅卫]")));
    QList<int> counts;
    for (int i = 0; i < parts.size() && i < 3; ++i)
        counts << parts.at(i).trimmed().toInt();
    return counts;
}

QString houseTypeChoice(const QString &housetype)
{
    return housetype == QStringLiteral("普通住宅") ? QStringLiteral("住宅") : housetype;
}

namespace {
bool readPositive(const QString &text, double *value)
{
    return numbertext::read(text, value);
}
} // namespace

// A price box emptied or holding no number counts as 0, so that the other
// box follows it down instead of keeping a figure nobody typed.
QString totalFromUnitPrice(const QString &unitPrice, const QString &area)
{
    double u = 0, a = 0;
    if (!readPositive(area, &a) || a == 0)
        return QString();
    readPositive(unitPrice, &u);
    // Yuan become 万 by the division: 12000 yuan at 89.5 m² is 1074000 yuan, written "107.40".
    return QString::number(u * a / 10000.0, 'f', 2);
}

QString unitPriceFromTotal(const QString &total, const QString &area)
{
    double t = 0, a = 0;
    // Area 0 has to stop here, before it becomes the divisor below.
    if (!readPositive(area, &a) || a == 0)
        return QString();
    readPositive(total, &t);
    // Rounded to whole yuan: a total of 100 at 89 m² is 11235.96 and gives "11236".
    return QString::number(qRound64(t * 10000.0 / a));
}

bool unitRequired(const QString &houseRepeat)
{
    // Whole codes are compared, so "1,3" requires the unit while "13" does not.
    return houseRepeat.split(QLatin1Char(','), Qt::KeepEmptyParts).contains(QStringLiteral("3"));
}

FieldProblem firstFailure(const CheckValues &v)
{
    auto problem = [](const char *key, const QString &message) { return FieldProblem{QLatin1String(key), message}; };
    if (fieldrules::isBlank(v.estate))
        return problem("name", QStringLiteral("请填写小区名"));
    if (fieldrules::isBlank(v.buildingNo))
        return problem("buildingNo", QStringLiteral("请填写楼栋号"));
    // Unit 0 passes as a unit of its own; the "-1" that stands for "单元" is refused.
    if (v.unitRequired && v.unitNo.toInt() < 0)
        return problem("unitNo", QStringLiteral("请填写单元号"));
    if (fieldrules::isBlank(v.roomNo))
        return problem("roomNo", QStringLiteral("请填写房号"));
    if (fieldrules::isBlank(v.address))
        return problem("address", QStringLiteral("请填写地址"));
    // Refused only when all three counts are 0, so one room without a hall passes.
    if (v.room == 0 && v.hall == 0 && v.bathrooms == 0)
        return problem("room", QStringLiteral("请填写户型"));
    if (v.floor == 0)
        return problem("floors", QStringLiteral("请填写所在楼层"));
    // The floor is the low end of the pair: it is the one refused.
    if (v.floor > v.allFloors)
        return problem("floors", QStringLiteral("所在楼层不能大于总楼层"));
    if (v.price <= 0)
        return problem("price", v.priceText.trimmed().isEmpty() ? QStringLiteral("请填写价格") : QStringLiteral("价格必须大于0"));
    if (v.area <= 0)
        return problem("builtuparea",
                       v.areaText.trimmed().isEmpty() ? QStringLiteral("请填写面积") : QStringLiteral("面积必须大于0"));
    // Also reached when every check passes: the key is then still "contacts" but the message is
    // empty, so the key alone does not mean a failure.
    return problem("contacts", v.contactMessage);
}

QString contactFailure(const QList<QVariantMap> &contacts)
{
    // Contacts are checked in list order and the first fault ends the search; an empty list has
    // none.
    for (const QVariantMap &c : contacts) {
        const QString phone = c.value(QStringLiteral("phone")).toString();
        if (c.value(QStringLiteral("name")).toString().isEmpty())
            return QStringLiteral("联系人姓名不能为空");
        if (phone.size() != 11)
            return QStringLiteral("联系人号码不等于11位");
        // The length check cannot catch a masked number: "138****1234" has exactly 11 characters.
        if (phone.contains(QLatin1Char('*')))
            return QStringLiteral("联系人号码中不能包含*符号");
    }
    return QString();
}

} // namespace listingform
