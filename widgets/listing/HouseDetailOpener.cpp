#include "HouseDetailOpener.h"

#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"

#include <QColor>

namespace {

HouseDetailFactory &houseDetailFactoryRef()
{
    static HouseDetailFactory factory;
    return factory;
}

} // namespace

void setHouseDetailFactory(HouseDetailFactory factory)
{
    houseDetailFactoryRef() = std::move(factory);
}

bool hasHouseDetailFactory()
{
    return bool(houseDetailFactoryRef());
}

QWidget *createHouseDetail(QWidget *parent, const RecordIds &ids, int index, int startPage, int subPage)
{
    if (!houseDetailFactoryRef())
        return nullptr;
    return houseDetailFactoryRef()(parent, ids, index, startPage, subPage);
}

QWidget *openHouseDetail(QWidget *host, const RecordIds &ids, int index, int startPage, int subPage)
{
    if (!houseDetailFactoryRef()) {
        showTip(QStringLiteral("房源详情暂未开放，敬请期待！"));
        return nullptr;
    }
    auto *popup = new CommonAddWidget(host, true);
    popup->resize(912, 692);
    popup->showWidget(QString(), nullptr, QColor(0, 0, 0, 30), 1, true);
    popup->hideHeadWidget();
    QWidget *detail = houseDetailFactoryRef()(host, ids, index, startPage, subPage);
    if (!detail) {
        popup->closeWidget();
        return nullptr;
    }
    popup->insertContent(0, detail);
    popup->show();
    QObject::connect(detail, SIGNAL(closeWidget()), popup, SLOT(closeWidget()));
    return detail;
}

QWidget *openHouseDetailById(QWidget *host, RecordId id)
{
    if (!id.isValid()) {
        showTip(QStringLiteral("该房源无法查看详情"));
        return nullptr;
    }
    return openHouseDetail(host, {id}, 0);
}
