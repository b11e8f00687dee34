#include "DayWorkContentViews.h"

#include "personal/HomePageOpeners.h"

#include "apphost/ContractPager.h"
#include "apphost/CustomerOpeners.h"
#include "core/ReplyShape.h"
#include "storage/BaseSqlObject.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/kit/AlertWidget.h"
#include "widgets/kit/CommonAddWidget.h"
#include "widgets/listing/HouseDetailOpener.h"

#include <QLabel>
#include <QScrollArea>
#include <QStringList>
#include <QVBoxLayout>

namespace {

const char kLink[] = "<a href=\"%1\" style=\"text-decoration:none; color:rgb(12, 147, 240);\">%2</a>";

QString link(const QString &target, const QString &text)
{
    return QString::fromLatin1(kLink).arg(target, replyshape::shown(text).toHtmlEscaped());
}

// A customer link: the name with the phone in full-width brackets.
QString customerLink(int id, const QString &name, const QString &phone)
{
    return QString::fromLatin1(kLink).arg(QStringLiteral("customer-%1").arg(id),
                                          QStringLiteral("%1（%2）").arg(replyshape::shown(name), phone).toHtmlEscaped());
}

const QString kScrollStyle = QStringLiteral(
    "QScrollArea{border:0px;background:white;}"
    "QScrollBar:vertical{width:4px;background:white;}"
    "QScrollBar::handle:vertical{background:rgb(181,181,181);min-height:20px;border-radius:2px;}"
    "QScrollBar::add-line:vertical,QScrollBar::sub-line:vertical{height:0px;}");

QLabel *titleLabel(QWidget *parent, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setFixedHeight(30);
    label->setStyleSheet(QStringLiteral("font: bold 15px \"微软雅黑\";"));
    return label;
}

QLabel *textLabel(QWidget *parent, const QString &name)
{
    auto *label = new QLabel(QStringLiteral("暂无"), parent);
    label->setObjectName(name);
    label->setMinimumHeight(30);
    label->setWordWrap(true);
    // What people typed: shown as typed, never as markup.
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setContextMenuPolicy(Qt::NoContextMenu);
    label->setStyleSheet(QStringLiteral("font: 14px \"微软雅黑\";color: rgb(80, 80, 80);"));
    return label;
}

// The scroll area of a view, and the column of its sections.
QVBoxLayout *scrolledColumn(QWidget *view)
{
    auto *outer = new QVBoxLayout(view);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *area = new QScrollArea(view);
    area->setObjectName(QStringLiteral("scrollArea"));
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setStyleSheet(kScrollStyle);
    auto *contents = new QWidget(area);
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    contents->setStyleSheet(QStringLiteral("QWidget#scrollAreaWidgetContents{background:white;}"));
    area->setWidget(contents);
    outer->addWidget(area);
    auto *column = new QVBoxLayout(contents);
    column->setObjectName(QStringLiteral("verticalLayout_8"));
    column->setContentsMargins(0, 0, 10, 0);
    column->setSpacing(0);
    return column;
}

QString textOf(const QVariantMap &record, const char *key)
{
    const QString text = record.value(QLatin1String(key)).toString();
    return text.isEmpty() ? QStringLiteral("暂无") : replyshape::shown(text);
}

} // namespace

DayWorkManagerContentDetailWidget::DayWorkManagerContentDetailWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DayWorkManagerContentDetailWidget"));
    resize(484, 589);
    QVBoxLayout *column = scrolledColumn(this);
    const char *const titles[5] = {"一、上午工作", "二、下午工作", "三、今日总结", "四、问题建议", "五、明日计划"};
    const char *const names[5] = {"label_morning", "label_afternoon", "label_today", "label_suggest", "label_tomarroy"};
    for (int i = 0; i < 5; ++i) {
        auto *section = new QWidget(column->parentWidget());
        section->setObjectName(QStringLiteral("widget_%1").arg(i + 1));
        auto *layout = new QVBoxLayout(section);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        QLabel *title = titleLabel(section, QString::fromUtf8(titles[i]));
        title->setObjectName(QStringLiteral("label_%1").arg(i + 1));
        layout->addWidget(title);
        m_texts[i] = textLabel(section, QLatin1String(names[i]));
        layout->addWidget(m_texts[i]);
        column->addWidget(section);
    }
    column->addStretch();
}

void DayWorkManagerContentDetailWidget::setDetailData(const QVariantMap &record)
{
    const char *const keys[5] = {"swcontent", "xwcontent", "todcontent", "feedback", "tomcontent"};
    for (int i = 0; i < 5; ++i)
        m_texts[i]->setText(textOf(record, keys[i]));
}

QString DayWorkManagerContentDetailWidget::sectionText(int section) const
{
    return section >= 1 && section <= 5 ? m_texts[section - 1]->text() : QString();
}

DayWorkYeWuContentDetailWidget::DayWorkYeWuContentDetailWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DayWorkYeWuContentDetailWidget"));
    resize(545, 526);
    QVBoxLayout *column = scrolledColumn(this);
    struct Def
    {
        int type;
        const char *title;
        const char *layout;
        const char *sale;
        const char *rent;
        const char *unit;
    };
    const Def defs[] = {{1, "一、新房源", "verticalLayout_addNewHouse", "label_addNewHouseSaleCount", "label_addNewHouseRentCount", "套"},
                        {2, "二、新客户", "verticalLayout_addNewCustomer", "label_addNewCustomerSaleCount", "label_addNewCustomerRentCount", "组"},
                        {7, "三、带看客户", "verticalLayout_takeLookHouse", "label_takeLookSaleCount", "label_takeLookRentCount", "组"},
                        {3, "四、陪看房源", "verticalLayout_accompanyCustomer", "label_accompanySaleCount", "label_accompanyRentCount", "套"},
                        {4, "五、签订合同", "verticalLayout_signContract", "label_signContractSaleCount", "label_signContractRentCount", "笔"},
                        {8, "六、钥匙房源", "verticalLayout_keyHouse", "label_houseKeySaleCount", "label_houseKeyRentCount", "套"},
                        {5, "七、房屋托管", "verticalLayout_houseHosting", "label_houseHostingSaleCount", "label_houseHostingRentCount", "套"},
                        {6, "八、合同跟单", "verticalLayout_contractFollow", "label_contractFollow", nullptr, "笔"}};
    auto countLabel = [](QWidget *parent, const QString &name, const QString &text) {
        auto *label = new QLabel(text, parent);
        label->setObjectName(name);
        label->setFixedHeight(30);
        label->setTextFormat(Qt::PlainText);
        label->setStyleSheet(QStringLiteral("font: 14px \"微软雅黑\";color: rgb(80, 80, 80);"));
        return label;
    };
    for (const Def &def : defs) {
        auto *section = new QWidget(column->parentWidget());
        auto *layout = new QVBoxLayout(section);
        layout->setObjectName(QLatin1String(def.layout));
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(titleLabel(section, QString::fromUtf8(def.title)));
        Section s;
        s.layout = layout;
        const QString unit = QString::fromUtf8(def.unit);
        if (def.type == 6) {
            s.saleText = QStringLiteral("合同跟单%1笔");
            s.sale = countLabel(section, QLatin1String(def.sale), s.saleText.arg(0));
            layout->addWidget(s.sale);
        } else {
            s.saleText = QStringLiteral("售房%1") + unit;
            s.rentText = QStringLiteral("租房%1") + unit;
            s.sale = countLabel(section, QLatin1String(def.sale), s.saleText.arg(0));
            s.rent = countLabel(section, QLatin1String(def.rent), s.rentText.arg(0));
            layout->addWidget(s.sale);
            layout->addWidget(s.rent);
        }
        m_sections.insert(def.type, s);
        column->addWidget(section);
    }
    const char *const texts[3][2] = {{"九、其他", "label_other"}, {"十、今日总结", "label_today"}, {"十一、明日计划", "label_tomarroy"}};
    QLabel **targets[3] = {&label_other, &label_today, &label_tomarroy};
    for (int i = 0; i < 3; ++i) {
        auto *section = new QWidget(column->parentWidget());
        auto *layout = new QVBoxLayout(section);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(titleLabel(section, QString::fromUtf8(texts[i][0])));
        *targets[i] = textLabel(section, QLatin1String(texts[i][1]));
        layout->addWidget(*targets[i]);
        column->addWidget(section);
    }
    column->addStretch();
}

DayWorkYeWuContentDetailWidget::Section DayWorkYeWuContentDetailWidget::sectionOf(int type) const
{
    return m_sections.value(type);
}

QList<QWidget *> DayWorkYeWuContentDetailWidget::sectionWidgets(int type) const
{
    QList<QWidget *> widgets;
    const Section s = sectionOf(type);
    for (int i = 0; s.layout && i < s.layout->count(); ++i) {
        if (QWidget *w = s.layout->itemAt(i)->widget())
            widgets << w;
    }
    return widgets;
}

QLabel *DayWorkYeWuContentDetailWidget::label(const QString &name) const
{
    return findChild<QLabel *>(name);
}

void DayWorkYeWuContentDetailWidget::setDetailData(const QVariantMap &record)
{
    m_record = record;
    label_other->setText(textOf(record, "othreinfo"));
    label_today->setText(textOf(record, "todcontent"));
    label_tomarroy->setText(textOf(record, "tomcontent"));
    for (const QVariant &element : record.value(QStringLiteral("content")).toList()) {
        const QVariantMap item = element.toMap();
        const int type = item.value(QStringLiteral("type")).toInt();
        const int itemType = item.value(QStringLiteral("itemtype")).toInt();
        const qint64 count = item.value(QStringLiteral("count")).toLongLong();
        const QVariantList entries = item.value(QStringLiteral("content")).toList();
        if (!m_sections.contains(type))
            continue;
        const Section s = sectionOf(type);
        if (type == 6) {
            if (itemType != 0)
                continue;
            s.sale->setText(s.saleText.arg(count));
            addButton(type, 0, entries, s.layout, nullptr);
        } else if (itemType == 0) {
            s.sale->setText(s.saleText.arg(count));
            addButton(type, 0, entries, s.layout, s.rent);
        } else if (itemType == 1) {
            s.rent->setText(s.rentText.arg(count));
            addButton(type, 1, entries, s.layout, nullptr);
        }
    }
}

QString DayWorkYeWuContentDetailWidget::shownPhone(int itemType, const QVariantMap &customer, const QString &phone)
{
    if (phone.size() > 3 && !judgeCanSeeCustomer(itemType, customer, 2))
        return phone.left(3) + QStringLiteral("********");
    return replyshape::shown(phone);
}

void DayWorkYeWuContentDetailWidget::addButton(int type, int itemType, const QVariantList &list, QVBoxLayout *layout,
                                               QWidget *lastWidget)
{
    const int at = lastWidget ? layout->indexOf(lastWidget) : -1;
    BaseSqlObject json;
    for (const QVariant &element : list) {
        const QVariantMap entry = element.toMap();
        const QString title = entry.value(QStringLiteral("title")).toString();
        const int id = entry.value(QStringLiteral("id")).toInt();
        QVariantMap customer;
        QString text;
        switch (type) {
        case 1:
        case 3:
        case 5:
        case 8:
            text = link(QStringLiteral("house-%1").arg(id), title);
            break;
        case 4:
        case 6:
            text = link(QStringLiteral("contract-%1").arg(id), title);
            break;
        case 2:
        case 7: {
            QVariantMap outer = json.jsonToVariantMap(title);
            if (type == 7 && !outer.isEmpty()) {
                customer = json.jsonToVariantMap(outer.value(QStringLiteral("post_title")).toString());
            } else if (type == 2) {
                customer = outer;
            }
            if (customer.isEmpty()) {
                // An unreadable customer: its raw text, no phone, no right.
                text = link(QStringLiteral("customer-%1").arg(id), title);
            } else {
                const QString phone = shownPhone(itemType, customer, customer.value(QStringLiteral("phone")).toString());
                text = (type == 7 ? QStringLiteral("客户：") : QString())
                       + customerLink(id, customer.value(QStringLiteral("name")).toString(), phone);
            }
            if (type == 7 && !outer.isEmpty()) {
                QStringList links;
                for (const QVariantMap &house : json.jsonToMapVector(outer.value(QStringLiteral("match_house")).toString()))
                    links << link(QStringLiteral("house-%1").arg(house.value(QStringLiteral("id")).toInt()),
                                  house.value(QStringLiteral("name")).toString());
                if (!links.isEmpty())
                    text += QStringLiteral("带看房源：") + links.join(QStringLiteral("; "));
            }
            break;
        }
        default:
            continue;
        }
        auto *row = new QLabel(this);
        row->setTextFormat(Qt::RichText);
        row->setWordWrap(true);
        row->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        row->setMinimumHeight(30);
        row->setStyleSheet(QStringLiteral("color: rgb(60, 60, 60);"));
        row->setText(text);
        if (at >= 0)
            layout->insertWidget(at, row);
        else
            layout->addWidget(row);
        connect(row, &QLabel::linkActivated, row, [this, itemType, customer](const QString &target) {
            const QStringList parts = target.split(QLatin1Char('-'));
            if (parts.size() != 2)
                return;
            const int linked = parts.at(1).toInt();
            if (parts.contains(QStringLiteral("house")))
                clickButtonDeal(1, itemType, QStringLiteral("房源详情"), linked, customer);
            else if (parts.contains(QStringLiteral("customer")))
                clickButtonDeal(2, itemType, QStringLiteral("客户详情"), linked, customer);
            else if (parts.contains(QStringLiteral("contract")))
                clickButtonDeal(3, itemType, QStringLiteral("合同详情"), linked, customer);
        });
    }
}

bool DayWorkYeWuContentDetailWidget::judgeCanSeeCustomer(int itemType, const QVariantMap &map, int see)
{
    if (map.isEmpty())
        return false;
    UserMessage_DataSqlTable table;
    const UserMessage_DataSqlTable::UserMessageData user = table.getUserMessage();
    if (user.userinfo.ismanager)
        return true;
    if (!user.userinfo.phone.isEmpty() && map.value(QStringLiteral("authorphone")).toString() == user.userinfo.phone)
        return true;
    const bool rent = itemType == 1;
    const int view = rent ? 40 : 38, detail = rent ? 41 : 39, phone = rent ? 53 : 52;
    if (!table.getAuthSelected(view))
        return false;
    const int range = table.getAuthRange(view);
    if (range == UserMessage_DataSqlTable::AuthRangeStore) {
        if (map.value(QStringLiteral("storeid")).toInt() != user.userinfo.storeid)
            return false;
    } else if (range != UserMessage_DataSqlTable::AuthRangeCompany) {
        // Only the reader's own customers, or an area this view cannot tell.
        return false;
    }
    if (see == 1)
        return table.getAuthSelected(detail);
    if (see == 2)
        return table.getAuthSelected(detail) && table.getAuthSelected(phone);
    return false;
}

void DayWorkYeWuContentDetailWidget::clickButtonDeal(int type, int itemType, const QString &, int itemID, const QVariantMap &map)
{
    if (itemID <= 0)
        return;
    if (type == 1) {
        openHouseDetail(this, {itemID}, 0, 1, 1);
        return;
    }
    if (type == 2) {
        if (itemType > 2)
            return;
        // A readable customer is checked here first; every customer is
        // checked again by the detail window itself.
        if (!map.isEmpty() && !judgeCanSeeCustomer(itemType, map, 1)) {
            showWarning(QStringLiteral("您当前没有查看该客户详情页的权限！"));
            return;
        }
        HomePageOpeners::openCustomer(this, itemID, itemType + 1, 1);
        return;
    }
    if (type == 3)
        HomePageOpeners::openContract(this, itemType == 0, {itemID}, 0);
}
