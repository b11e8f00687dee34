/*
 * Gives the new-house pages their shared parts: a check that turns a server reply into rows, and
 * helpers that build widgets in one common look. Nothing here keeps state between calls. The panel
 * and the header bar are children of the widget the caller passes in, so they go when it goes, and
 * they come back empty for the caller to fill. Their style sheets select by object name, so those
 * names are part of the look.
 */
#include "NewHouseFormKit.h"

#include "core/JsonFields.h"
#include "core/ReplyShape.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonObject>

namespace newhousekit {


bool takeRows(const QJsonValue &value, int maxRows, QList<QVariantMap> *rows, const replyshape::NumberKeys &numbers)
{
    // Nothing is how the server answers for a project with no rows of the
    // kind yet (no news, an album without pictures): no rows, no failure.
    if (!replyshape::isNothing(value) && !replyshape::isRowList(value, maxRows, numbers)) {
        showWarning(replyshape::wrongShapeText());
        return false;
    }
    *rows = jsonfields::maps(value);
    return true;
}

CommonAddWidget *openShadedPopup(QWidget *parent, const QSize &size, const QString &title, QWidget *content)
{
    auto *popup = new CommonAddWidget(parent, true);
    popup->resize(size);
    popup->showWidget(title, nullptr, QColor(0, 0, 0, 30), 1, true);
    popup->insertContent(0, content);
    popup->show();
    return popup;
}

QWidget *whitePanel(QWidget *owner, const QString &rules)
{
    auto *grid = new QGridLayout(owner);
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    auto *panel = new QWidget(owner);
    // The style sheet below finds the panel by this name; renaming one without the other loses the
    // white background.
    panel->setObjectName(QStringLiteral("widget"));
    panel->setStyleSheet(QStringLiteral("#widget{background-color:rgb(255,255,255);}") + rules);
    grid->addWidget(panel, 0, 0);
    return panel;
}

QString comboStyle(int leftPadding)
{
    // The padding is the only placeholder: comboStyle(8) yields "padding-left:8px" and leaves the
    // rest as written.
    return QStringLiteral(
               "QComboBox{color:rgb(60,60,60);border:1px solid rgb(221,221,221);border-radius:0px;"
               "font:13px \"微软雅黑\";padding-left:%1px;}QComboBox::drop-down{width:15px;border:none;}"
               "QComboBox::down-arrow{image:url(:/res/icon_payDown_1.png);}"
               "QComboBox QAbstractItemView{border:1px solid rgb(221,221,221);}"
               "QComboBox QAbstractItemView QScrollBar:vertical{border:none;background:white;width:4px;margin:0px;"
               "border-radius:2px;}"
               "QComboBox QAbstractItemView QScrollBar::handle:vertical{background:rgb(181,181,181);min-height:20px;"
               "width:4px;border-radius:2px;}")
        .arg(leftPadding);
}

QWidget *navBar(QWidget *parent, const QString &background, QHBoxLayout **row)
{
    auto *nav = new QWidget(parent);
    nav->setObjectName(QStringLiteral("navWidget"));
    nav->setMinimumHeight(44);
    nav->setAttribute(Qt::WA_StyledBackground, true);
    // The row's bottom margin of 1 keeps the children clear of the line drawn here.
    nav->setStyleSheet(
        QStringLiteral("#navWidget{background:%1;border-bottom:1px solid rgb(221,221,221);}").arg(background));
    *row = new QHBoxLayout(nav);
    (*row)->setSpacing(10);
    (*row)->setContentsMargins(0, 0, 0, 1);
    return nav;
}

} // namespace newhousekit
