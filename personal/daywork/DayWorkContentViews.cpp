/*
 * Shows the content of a daily report, as five plain texts for a manager and as sections of linked
 * rows in the other view. There setDetailData goes through the report's items, writes the counts
 * into the section headings and lets addButton make a label with links for the entries. A link's
 * target is a word and an id, as in "house-12"; a click splits it again and clickButtonDeal opens
 * the matching window. judgeCanSeeCustomer decides both whether a phone is shown in full and
 * whether a customer's details may be opened.
 */
#include "DayWorkContentViews.h"
#include "core/JsonFields.h"
#include "ui_DayWorkManagerContentDetailWidget.h"
#include "ui_DayWorkYeWuContentDetailWidget.h"

#include "personal/HomePageOpeners.h"

#include "apphost/ContractPager.h"
#include "apphost/CustomerOpeners.h"
#include "core/ReplyShape.h"
#include "storage/BaseSqlObject.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"

#include <QLabel>
#include <QStringList>
#include <QVBoxLayout>
#include <limits>

namespace {

// %1 is the link target, %2 the text shown, which has to be escaped by whoever fills it in.
const char kLink[] = "<a href=\"%1\" style=\"text-decoration:none; color:rgb(12, 147, 240);\">%2</a>";

// Both values go into one arg() call, so a "%1" inside a title is not replaced. The target is not
// escaped; callers build it from a fixed word and an id.
QString link(const QString &target, const QString &text)
{
    return QString::fromLatin1(kLink).arg(target, replyshape::shown(text).toHtmlEscaped());
}

// A customer link: the name with the phone in full-width brackets.
QString customerLink(RecordId id, const QString &name, const QString &phone)
{
    // The name and phone are put together first and escaped as one text, so markup in either of
    // them stays text.
    return QString::fromLatin1(kLink).arg(QStringLiteral("customer-%1").arg(id.toString()),
                                          QStringLiteral("%1（%2）").arg(replyshape::shown(name), phone).toHtmlEscaped());
}

QString textOf(const QVariantMap &record, const char *key)
{
    const QString text = jsonfields::text(record.value(QLatin1String(key)));
    // An empty or missing text reads 暂无, so a section is not left blank.
    return text.isEmpty() ? QStringLiteral("暂无") : replyshape::shown(text);
}

} // namespace

DayWorkManagerContentDetailWidget::DayWorkManagerContentDetailWidget(QWidget *parent)
    : QWidget(parent), ui(new Ui::DayWorkManagerContentDetailWidget)
{
    ui->setupUi(this);
    // Read, not worked: its scroll area is no stop of Tab, which goes on to
    // 点赞 and the comment box.
    ui->scrollArea->setFocusPolicy(Qt::NoFocus);
}

DayWorkManagerContentDetailWidget::~DayWorkManagerContentDetailWidget() = default;

// Sections count from 1 to 5; another number gives null, which sectionText turns into an empty
// text.
QLabel *DayWorkManagerContentDetailWidget::textLabel(int section) const
{
    QLabel *const labels[5] = {ui->label_morning, ui->label_afternoon, ui->label_today, ui->label_suggest, ui->label_tomarroy};
    return section >= 1 && section <= 5 ? labels[section - 1] : nullptr;
}

void DayWorkManagerContentDetailWidget::setDetailData(const QVariantMap &record)
{
    // In the same order as the labels in textLabel: the third key, todcontent, goes to section 3,
    // label_today. A change to one list needs the same change in the other.
    const char *const keys[5] = {"swcontent", "xwcontent", "todcontent", "feedback", "tomcontent"};
    for (int i = 0; i < 5; ++i)
        textLabel(i + 1)->setText(textOf(record, keys[i]));
}

QString DayWorkManagerContentDetailWidget::sectionText(int section) const
{
    QLabel *label = textLabel(section);
    return label ? label->text() : QString();
}

DayWorkYeWuContentDetailWidget::DayWorkYeWuContentDetailWidget(QWidget *parent)
    : QWidget(parent), ui(new Ui::DayWorkYeWuContentDetailWidget)
{
    ui->setupUi(this);
    ui->scrollArea->setFocusPolicy(Qt::NoFocus);
    // Enters one section under the type number that the report's items carry. The heading texts
    // keep their %1 until setDetailData puts in the count: type 1 with a count of 3 reads 售房3套.
    auto section = [this](int type, QVBoxLayout *layout, QLabel *sale, QLabel *rent, const char *unit) {
        Section s;
        s.layout = layout;
        s.sale = sale;
        s.rent = rent;
        // Only the contract follow-up, type 6, comes without a rent label. It has a single
        // heading, and its null unit is not read.
        if (rent) {
            s.saleText = QStringLiteral("售房%1") + QString::fromUtf8(unit);
            s.rentText = QStringLiteral("租房%1") + QString::fromUtf8(unit);
        } else {
            s.saleText = QStringLiteral("合同跟单%1笔");
        }
        m_sections.insert(type, s);
    };
    section(1, ui->verticalLayout_addNewHouse, ui->label_addNewHouseSaleCount, ui->label_addNewHouseRentCount, "套");
    section(2, ui->verticalLayout_addNewCustomer, ui->label_addNewCustomerSaleCount, ui->label_addNewCustomerRentCount, "组");
    section(7, ui->verticalLayout_takeLookHouse, ui->label_takeLookSaleCount, ui->label_takeLookRentCount, "组");
    section(3, ui->verticalLayout_accompanyCustomer, ui->label_accompanySaleCount, ui->label_accompanyRentCount, "套");
    section(4, ui->verticalLayout_signContract, ui->label_signContractSaleCount, ui->label_signContractRentCount, "笔");
    section(8, ui->verticalLayout_keyHouse, ui->label_houseKeySaleCount, ui->label_houseKeyRentCount, "套");
    section(5, ui->verticalLayout_houseHosting, ui->label_houseHostingSaleCount, ui->label_houseHostingRentCount, "套");
    section(6, ui->verticalLayout_contractFollow, ui->label_contractFollow, nullptr, nullptr);
}

DayWorkYeWuContentDetailWidget::~DayWorkYeWuContentDetailWidget() = default;

// An unknown type gives a default-built Section; sectionWidgets checks its layout before using it,
// and setDetailData asks m_sections first.
DayWorkYeWuContentDetailWidget::Section DayWorkYeWuContentDetailWidget::sectionOf(int type) const
{
    return m_sections.value(type);
}

QList<QWidget *> DayWorkYeWuContentDetailWidget::sectionWidgets(int type) const
{
    QList<QWidget *> widgets;
    const Section s = sectionOf(type);
    for (int i = 0; s.layout && i < s.layout->count(); ++i) {
        // Spacers and nested layouts have no widget and are passed over.
        if (QWidget *w = s.layout->itemAt(i)->widget())
            widgets << w;
    }
    return widgets;
}

// Null if the view has no label of that object name.
QLabel *DayWorkYeWuContentDetailWidget::label(const QString &name) const
{
    return findChild<QLabel *>(name);
}

// Fills the texts, then the sections item by item. The number in a heading is the item's own count
// and not the number of its entries, so it stays the full figure when rows are left out.
void DayWorkYeWuContentDetailWidget::setDetailData(const QVariantMap &record)
{
    m_record = record;
    ui->label_other->setText(textOf(record, "othreinfo"));
    ui->label_today->setText(textOf(record, "todcontent"));
    ui->label_tomarroy->setText(textOf(record, "tomcontent"));
    for (const QVariant &element : jsonfields::list(record.value(QStringLiteral("content")))) {
        const QVariantMap item = jsonfields::record(element);
        const int type = jsonfields::number(item.value(QStringLiteral("type")));
        const int itemType = jsonfields::number(item.value(QStringLiteral("itemtype")));
        // Read in 64 bits: the detail's check refused a count that is not whole.
        const qint64 count = jsonfields::whole64(item.value(QStringLiteral("count")));
        const QVariantList entries = jsonfields::list(item.value(QStringLiteral("content")));
        // A type without a section is skipped; sectionOf would give no labels to write to.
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
            // The sale rows go in above the rent heading, which is passed as the widget to insert
            // before; the rent rows are added at the end of the layout.
            addButton(type, 0, entries, s.layout, s.rent);
        } else if (itemType == 1) {
            s.rent->setText(s.rentText.arg(count));
            addButton(type, 1, entries, s.layout, nullptr);
        }
    }
    // Done after the items, so that the notice stands below the rows of its section. Rows are left
    // out only in addButton, which is called for known types, so the layout exists here.
    for (auto left = m_rowsLeft.cbegin(); left != m_rowsLeft.cend(); ++left) {
        auto *notice = new QLabel(QStringLiteral("另有%1条未显示").arg(left.value()), this);
        notice->setObjectName(QStringLiteral("label_rowsLeft"));
        notice->setStyleSheet(QStringLiteral("color: rgb(140, 140, 140);"));
        sectionOf(left.key()).layout->addWidget(notice);
    }
}

// Without the right to see it, a phone keeps its first three characters: "12345678901" becomes
// "123********". The eight stars are fixed, so the true length does not show.
QString DayWorkYeWuContentDetailWidget::shownPhone(int itemType, const QVariantMap &customer, const QString &phone)
{
    if (phone.size() > 3 && !judgeCanSeeCustomer(itemType, customer, 2))
        return phone.left(3) + QStringLiteral("********");
    return replyshape::shown(phone);
}

void DayWorkYeWuContentDetailWidget::addButton(int type, int itemType, const QVariantList &list, QVBoxLayout *layout,
                                               QWidget *lastWidget)
{
    // -1 means there is nothing to insert before, and the rows are appended.
    const int at = lastWidget ? layout->indexOf(lastWidget) : -1;
    BaseSqlObject json;
    for (const QVariant &element : list) {
        const QVariantMap entry = jsonfields::record(element);
        const QString title = jsonfields::text(entry.value(QStringLiteral("title")));
        const RecordId id = RecordId::of(entry.value(QStringLiteral("id")));
        QVariantMap customer;
        QString text;
        switch (type) {
        case 1:
        case 3:
        case 5:
        case 8:
            text = link(QStringLiteral("house-%1").arg(id.toString()), title);
            break;
        case 4:
        case 6:
            text = link(QStringLiteral("contract-%1").arg(id.toString()), title);
            break;
        case 2:
        case 7: {
            // For customers the title is itself JSON. Under type 2 it is the customer; under type
            // 7 it wraps two more JSON texts, the customer in post_title and the houses visited in
            // match_house, which are parsed in turn.
            QVariantMap outer = json.jsonToVariantMap(title);
            if (type == 7 && !outer.isEmpty()) {
                customer = json.jsonToVariantMap(jsonfields::text(outer.value(QStringLiteral("post_title"))));
            } else if (type == 2) {
                customer = outer;
            }
            if (customer.isEmpty()) {
                // An unreadable customer: its raw text, no phone, no right.
                text = link(QStringLiteral("customer-%1").arg(id.toString()), title);
            } else {
                const QString phone = shownPhone(itemType, customer, jsonfields::text(customer.value(QStringLiteral("phone"))));
                text = (type == 7 ? QStringLiteral("客户：") : QString())
                       + customerLink(id, jsonfields::text(customer.value(QStringLiteral("name"))), phone);
            }
            // The houses follow the customer in the same label, each as a link of its own, so a
            // single row can open the customer or one of several houses.
            if (type == 7 && !outer.isEmpty()) {
                QStringList links;
                for (const QVariantMap &house : json.jsonToMapVector(jsonfields::text(outer.value(QStringLiteral("match_house")))))
                    links << link(QStringLiteral("house-%1").arg(RecordId::of(house.value(QStringLiteral("id"))).toString()),
                                  jsonfields::text(house.value(QStringLiteral("name"))));
                if (!links.isEmpty())
                    text += QStringLiteral("带看房源：") + links.join(QStringLiteral("; "));
            }
            break;
        }
        default:
            // Goes on with the next entry of the loop, so an entry of another type makes no row
            // and is not counted.
            continue;
        }
        // The limit is kept per type, so sale and rent rows of one section share it. Rows beyond
        // it are only counted, for the notice in setDetailData.
        if (m_rowsShown.value(type) >= kMaxSectionRows) {
            ++m_rowsLeft[type];
            continue;
        }
        ++m_rowsShown[type];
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
        // The customer is captured by value, since the right to open the details is judged at the
        // click, long after this loop. For houses and contracts it is empty. With the row as
        // context, the connection ends together with the row.
        connect(row, &QLabel::linkActivated, row, [this, itemType, customer](const QString &target) {
            // "house-12" splits into "house" and "12" and opens listing 12; a target that does not
            // give exactly two parts is ignored.
            const QStringList parts = target.split(QLatin1Char('-'));
            if (parts.size() != 2)
                return;
            const RecordId linked = RecordId::of(parts.at(1));
            if (parts.contains(QStringLiteral("house")))
                clickButtonDeal(1, itemType, QStringLiteral("房源详情"), linked, customer);
            else if (parts.contains(QStringLiteral("customer")))
                clickButtonDeal(2, itemType, QStringLiteral("客户详情"), linked, customer);
            else if (parts.contains(QStringLiteral("contract")))
                clickButtonDeal(3, itemType, QStringLiteral("合同详情"), linked, customer);
        });
    }
}

// Tells whether the reader may see a customer's details (see 1) or the phone as well (see 2).
// Managers and the customer's author may at once; others need the rights tested below. For a rent
// customer and see 2 these are 40, 41 and 53, and for a sale customer 38, 39 and 52. An empty
// record is refused even to a manager.
bool DayWorkYeWuContentDetailWidget::judgeCanSeeCustomer(int itemType, const QVariantMap &map, int see)
{
    if (map.isEmpty())
        return false;
    UserMessage_DataSqlTable table;
    const UserMessage_DataSqlTable::UserMessageData user = table.getUserMessage();
    if (user.userinfo.ismanager)
        return true;
    // The reader's phone must not be empty, or it would match a customer that carries no author
    // phone.
    if (!user.userinfo.phone.isEmpty() && jsonfields::text(map.value(QStringLiteral("authorphone"))) == user.userinfo.phone)
        return true;
    const bool rent = itemType == 1;
    const int view = rent ? 40 : 38, detail = rent ? 41 : 39, phone = rent ? 53 : 52;
    if (!table.getAuthSelected(view))
        return false;
    // The range belongs to the view right: the store range asks for the reader's own store, the
    // company range lets every store through, and other ranges are refused.
    const int range = table.getAuthRange(view);
    if (range == UserMessage_DataSqlTable::AuthRangeStore) {
        if (RecordId::of(map.value(QStringLiteral("storeid"))) != user.userinfo.storeid)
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

// Opens the window for a clicked link: type 1 a listing, 2 a customer, 3 a contract. An id that is
// not valid opens nothing.
void DayWorkYeWuContentDetailWidget::clickButtonDeal(int type, int itemType, const QString &, RecordId itemID, const QVariantMap &map)
{
    if (!itemID.isValid())
        return;
    if (type == 1) {
        HomePageOpeners::openHouse(this, itemID, 1, 1);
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
        // The item types count from 0 here and from 1 in openCustomer, so sale 0 is passed as 1
        // and rent 1 as 2.
        HomePageOpeners::openCustomer(this, itemID, itemType + 1, 1);
        return;
    }
    if (type == 3)
        HomePageOpeners::openContract(this, itemType == 0, {itemID}, 0);
}
