#include "ListingFormFill.h"

#include "housebook/forms/ListingFormCore.h"
#include "widgets/tags/ApplicationItemChooseView.h"
#include "widgets/tags/TagShowView.h"

#include <QLineEdit>
#include <QTextEdit>

namespace {

template <typename T>
T *part(ListingFormCore &form, const char *name)
{
    T *w = form.findChild<T *>(QLatin1String(name));
    if (!w)
        qFatal("no child %s", name);
    return w;
}

} // namespace

void fillListingDetails(ListingFormCore &form)
{
    part<QLineEdit>(form, "adresslineEdit")->setText(QStringLiteral("长江路 8 号 & = + % #"));
    part<QLineEdit>(form, "lineEdit_room")->setText(QStringLiteral("3"));
    part<QLineEdit>(form, "lineEdit_hall")->setText(QStringLiteral("2"));
    part<QLineEdit>(form, "lineEdit_huxingwei")->setText(QStringLiteral("1"));
    part<QLineEdit>(form, "floorslineEdit")->setText(QStringLiteral("5"));
    part<QLineEdit>(form, "allfloorslineEdit")->setText(QStringLiteral("18"));
    part<QLineEdit>(form, "builtupareaLineEdit")->setText(QStringLiteral("123.4567"));
    part<QLineEdit>(form, "priceLineEdit")->setText(QStringLiteral("999999.9999"));
    part<QLineEdit>(form, "contactsLineEdit")->setText(QStringLiteral("王 & 李"));
    part<QLineEdit>(form, "tellineEdit")->setText(QStringLiteral("13912345678"));
    part<TagShowView>(form, "tagShowView")->setTags({QStringLiteral("近地铁"), QStringLiteral("学区房")});
    part<ApplicationItemChooseView>(form, "trafficWidget")
        ->setAddHousePeiTao(ListingFormCore::chipItems({QStringLiteral("地铁1号线"), QStringLiteral("公交直达")}), 4);
    if (auto *facilities = form.findChild<ApplicationItemChooseView *>(QStringLiteral("peiTaoWidget")))
        facilities->setAddHousePeiTao(ListingFormCore::chipItems({QStringLiteral("空调"), QStringLiteral("宽带")}), 4);
    part<QTextEdit>(form, "remarktextEdit")->setPlainText(QStringLiteral("备注 & = + % # 100%"));
}
