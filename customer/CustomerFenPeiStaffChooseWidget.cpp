/*
 * Shows a searchable staff list and reports the row chosen by click or by key. Each change of the
 * search text posts a request; a successful reply goes through deal_staffData, which replaces
 * staffList, and showStaffList then rebuilds the buttons from it. Button order and staffList order
 * must stay the same, because the keyboard handler looks staff up by row number.
 */
#include "customer/CustomerFenPeiStaffChooseWidget.h"
#include "widgets/controls/LiteralText.h"
#include "core/JsonFields.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "widgets/keyboard/RowKeys.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/lists/ScrollListWidget.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CustomerFenPeiStaffChooseWidget::CustomerFenPeiStaffChooseWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CustomerFenPeiStaffChooseWidget"));
    resize(324, 511);
    setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps this background off the child widgets; a plain QWidget subclass paints
    // it only with WA_StyledBackground set.
    setStyleSheet(QStringLiteral("QWidget#CustomerFenPeiStaffChooseWidget{background-color:white;}"));
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    verticalLayout->setSpacing(0);
    auto *widget = new QWidget(this);
    auto *verticalLayout_2 = new QVBoxLayout(widget);
    verticalLayout_2->setContentsMargins(10, 5, 10, 10);
    verticalLayout_2->setSpacing(5);
    lineEdit = new QLineEdit(widget);
    lineEdit->setObjectName(QStringLiteral("lineEdit"));
    lineEdit->setFixedHeight(35);
    lineEdit->setContextMenuPolicy(Qt::NoContextMenu);
    lineEdit->setStyleSheet(QStringLiteral("border:0px;font: 14px \"微软雅黑\";background-color: rgb(255, 255, 255);"));
    lineEdit->setPlaceholderText(QStringLiteral("请输入员工姓名搜索"));
    verticalLayout_2->addWidget(lineEdit);
    contentScrollView = new ScrollListWidget(widget);
    contentScrollView->setObjectName(QStringLiteral("contentScrollView"));
    verticalLayout_2->addWidget(contentScrollView, 1);
    verticalLayout->addWidget(widget);
    request = new LatestRequest(this);
    // A list that cannot load says so on the page and keeps what it showed.
    connect(request, &LatestRequest::failed, this, [this](int, const QString &reason) { showRequestFailureOn(this, reason); });
    // Connected ahead of deal_staffData, and slots run in the order of connection, so an earlier
    // failure notice is cleared before the new rows are built.
    connect(request, &LatestRequest::succeeded, this, [this] { clearRequestFailureOn(this); });
    connect(request, &LatestRequest::succeeded, this, &CustomerFenPeiStaffChooseWidget::deal_staffData);
    // The field is still empty, so the first request carries an empty key. It is posted after the
    // reply handlers are connected, so none of its outcomes is missed.
    downloadStaffList(QString());
    connect(lineEdit, &QLineEdit::textChanged, this, &CustomerFenPeiStaffChooseWidget::downloadStaffList);
    // The range test drops a row number that has no entry in staffList, such as -1 or any row of
    // an empty list.
    chooseRowsByKeys(lineEdit, contentScrollView, [this](int row) {
        if (row >= 0 && row < staffList.size())
            emit chooseStaff(staffList.at(row));
    });
}

CustomerFenPeiStaffChooseWidget::~CustomerFenPeiStaffChooseWidget() = default;

QList<QWidget *> CustomerFenPeiStaffChooseWidget::rows() const
{
    return contentScrollView->items();
}

void CustomerFenPeiStaffChooseWidget::downloadStaffList(const QString &)
{
    // The key comes from the field, not from the argument, so a direct call with other text still
    // searches for what the field holds.
    request->post(api::workcenter_clientsimplestaffInfo, FormBody().add(QStringLiteral("key"), lineEdit->text()));
}

void CustomerFenPeiStaffChooseWidget::deal_staffData(const QJsonValue &value)
{
    // Elements that are not objects are skipped. A reply that is not an array leaves the list
    // empty, which clears the rows shown before.
    QList<QVariantMap> list;
    if (value.isArray()) {
        for (const QJsonValue &element : jsonfields::list(value)) {
            if (element.isObject())
                list << jsonfields::record(element).toVariantMap();
        }
    }
    staffList = list;
    showStaffList();
}

void CustomerFenPeiStaffChooseWidget::showStaffList()
{
    contentScrollView->clearItems();
    for (int i = 0; i < staffList.size(); ++i) {
        const QVariantMap staff = staffList.at(i);
        auto *button = new QPushButton(this);
        // The two-argument arg() fills both places in one pass, so a name that itself contains
        // "%2" is not expanded.
        setLiteralText(button, QStringLiteral("%1-%2").arg(jsonfields::text(staff.value(QStringLiteral("name"))),
                                                           jsonfields::text(staff.value(QStringLiteral("storename")))));
        button->setMinimumHeight(40);
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(QStringLiteral("text-align:left;font: 14px \"微软雅黑\";border:0px;"
                                             "border-bottom:1px solid rgb(238,238,238);padding-left:5px;"));
        contentScrollView->addItem(i, button);
        // The lambda holds its own copy of the row, so a click does not depend on what staffList
        // contains by then.
        connect(button, &QPushButton::clicked, this, [this, staff] { emit chooseStaff(staff); });
    }
    emit listShown();
}
