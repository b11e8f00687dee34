/*
 * Types one fixed set of values into a listing form's widgets, looked up by object name, so that a
 * test can go straight on to saving.
 */
#include "ListingFormFill.h"

#include "housebook/forms/ListingFormCore.h"
#include "widgets/tags/ApplicationItemChooseView.h"
#include "widgets/tags/TagShowView.h"

#include <QLineEdit>
#include <QTextEdit>

using listingfill::child;

void fillListingDetails(ListingFormCore &form)
{
    // In a form-encoded body "&", "=", "+" and "%" have meanings of their own, so this text
    // survives a save only if it is escaped: a bare "&" would end the field after "长江路 8 号 ".
    child<QLineEdit>(form, "adresslineEdit")->setText(QStringLiteral("长江路 8 号 & = + % #"));
    child<QLineEdit>(form, "lineEdit_room")->setText(QStringLiteral("3"));
    child<QLineEdit>(form, "lineEdit_hall")->setText(QStringLiteral("2"));
    child<QLineEdit>(form, "lineEdit_huxingwei")->setText(QStringLiteral("1"));
    child<QLineEdit>(form, "floorslineEdit")->setText(QStringLiteral("5"));
    child<QLineEdit>(form, "allfloorslineEdit")->setText(QStringLiteral("18"));
    child<QLineEdit>(form, "builtupareaLineEdit")->setText(QStringLiteral("12345.6789"));
    child<QLineEdit>(form, "priceLineEdit")->setText(QStringLiteral("999999.9999"));
    child<QLineEdit>(form, "contactsLineEdit")->setText(QStringLiteral("王 & 李"));
    child<QLineEdit>(form, "tellineEdit")->setText(QStringLiteral("13912345678"));
    child<TagShowView>(form, "tagShowView")->setTags({QStringLiteral("近地铁"), QStringLiteral("学区房")});
    child<ApplicationItemChooseView>(form, "trafficWidget")
        ->setAddHousePeiTao(ListingFormCore::chipItems({QStringLiteral("地铁1号线"), QStringLiteral("公交直达")}), 4);
    // Looked up with findChild because child ends the whole run when a widget is missing, and a
    // form may lack this one.
    if (auto *facilities = form.findChild<ApplicationItemChooseView *>(QStringLiteral("peiTaoWidget")))
        facilities->setAddHousePeiTao(ListingFormCore::chipItems({QStringLiteral("空调"), QStringLiteral("宽带")}), 4);
    child<QTextEdit>(form, "remarktextEdit")->setPlainText(QStringLiteral("备注 & = + % # 100%"));
}
