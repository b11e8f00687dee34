#include "MyCommunityWidget.h"

#include "widgets/controls/DistrictPickers.h"

#include "CommunityMessageListView.h"
#include "EstateForms.h"

#include "apphost/EstateOpeners.h"
#include "core/LocalSocketServerObject.h"
#include "core/JsonFields.h"
#include "storage/BaseMessage_SqlTable.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/lists/ScrollListWidget.h"
#include "widgets/keyboard/ReturnPresses.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {
const QStringList &ownListColumns()
{
    static const QStringList columns = {"id",      "name",          "districtname", "areaname", "othrename",
                                        "address", "primaryschool", "middleschool", "picture",  "price"};
    return columns;
}
} // namespace

MyCommunityWidget::MyCommunityWidget(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Form"));
    setStyleSheet(QStringLiteral("background-color:white;"));
    m_bars = buildEstateListBars(this, false);
    m_paging.index = 1;
    m_paging.size = 5;
    wireEstatePaging(this, m_bars, &m_paging, [this] { downloadCurrentList(); });

    auto *dictionary = new BaseMessage_SqlTable(this);
    QVariantMap record;
    setDistric(dictionary->getAreaList(record));

    connect(m_bars.district, QOverload<int>::of(&QComboBox::activated), this, &MyCommunityWidget::deal_areaChooseDeal);
    connect(m_bars.search, &QPushButton::clicked, this, &MyCommunityWidget::refreshPage);
    pressOnReturn({m_bars.name, m_bars.priceUp, m_bars.priceDown}, m_bars.search);

    downloadCurrentList();

    auto *bus = new LocalSocketServerObject(CommunityMsg, this);
    connect(bus, &LocalSocketServerObject::reviceMsg, this, &MyCommunityWidget::dealMsg);
    bus->startBind();
}

void MyCommunityWidget::setDistric(QList<QVariantMap> districArray)
{
    m_districts = districArray;
    fillDistrictPicker(m_bars.district, m_districts);
    deal_areaChooseDeal(0);
}

void MyCommunityWidget::deal_areaChooseDeal(int index)
{
    fillAreaPicker(m_bars.area, m_districts, index);
}

CommunitySearchParam MyCommunityWidget::collectSearchParam() const
{
    CommunitySearchParam param;
    param.keyWord = m_bars.name->text();
    const QString district = m_bars.district->currentText();
    param.districtName = district == QStringLiteral("选择区域") ? QString() : district;
    const QString area = m_bars.area->currentText();
    param.areaName = area == QStringLiteral("选择片区") ? QString() : area;
    param.minPrice = m_bars.priceUp->text();
    param.maxPrice = m_bars.priceDown->text();
    return param;
}

void MyCommunityWidget::clearList()
{
    if (m_rows.isEmpty() && m_bars.list->items().isEmpty())
        return;
    m_rows.clear();
    m_bars.list->clearItems();
}

void MyCommunityWidget::downloadCurrentList()
{
    // A search, a page turn or a refresh reads the fields as they stand.
    if (warnReversedPrice(m_bars))
        return;
    clearList();
    m_param = collectSearchParam();
    auto *table = new CommunityMessage_DataSqlTable(this);
    // The store answers at once: the page asked for is the page shown.
    m_rows = table->getCommunityList(m_param, m_paging.askPage(), m_paging.size, ownListColumns());
    m_paging.accept();
    const int total = table->getCommunityCount(m_param);
    table->deleteLater();
    m_paging.setTotal(total);
    showEstatePaging(m_bars, m_paging, total);
    fillList();
}

void MyCommunityWidget::fillList()
{
    m_bars.list->clearItems();
    for (int i = 0; i < m_rows.size(); ++i) {
        auto *row = new CommunityMessageListView(this);
        connect(row, &CommunityMessageListView::clickItem, this, &MyCommunityWidget::clickRow);
        m_bars.list->addItem(i, row);
        row->setData(m_rows.at(i));
    }
}

void MyCommunityWidget::refreshPage()
{
    m_param = CommunitySearchParam();
    m_paging.next = 1;
    downloadCurrentList();
}

void MyCommunityWidget::dealMsg(QVariant message)
{
    if (message.toString() == QLatin1String("refresh_community"))
        downloadCurrentList();
}

void MyCommunityWidget::clickRow(QVariantMap map)
{
    QPointer<MyCommunityWidget> self(this);
    estateforms::openEstateDetail(this, RecordId::of(map.value(QStringLiteral("id"))), [self] {
        if (self)
            self->downloadCurrentList();
    });
}
