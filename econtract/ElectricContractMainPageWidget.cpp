/*
 * Builds the start page for electronic contracts and leads from a click to the matching form. The
 * buttons come from a JSON table, and their action number goes to clickItemId, which either emits
 * a navigation signal or stores the contract kind in type and requests the templates for it.
 * deal_addNeedPackage warns when there are none, opens a single one at once and offers a list for
 * several. openTemplate then picks one of two forms, and either form's addSuccess ends in
 * addEleSuccess. type is shared by the request and the later opening steps, and popup holds the
 * frame opened last.
 */
#include "econtract/ElectricContractMainPageWidget.h"
#include "widgets/controls/LiteralText.h"
#include "core/JsonFields.h"

#include "econtract/AddElectronicContractWidget.h"
#include "econtract/AddVisualizationEleContractWidget.h"
#include "econtract/EleContractList_Model.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "core/ReplyShape.h"
#include "widgets/requests/FormSender.h"
#include "storage/BaseSqlObject.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/controls/MoreTipChooseWidget.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

// The action numbers are the case labels of clickItemId; a number without a case there gives a
// button that does nothing. The blanks in the names are part of the button text and set it off
// from the icon.
const char kHomeItems[] = R"([
{"action":1,"name":"   售房合同","icon":"://res/ele_addSale.png"},
{"action":2,"name":"   租房合同","icon":"://res/ele_addRent.png"},
{"action":3,"name":"   其他合同","icon":"://res/ele_addOther.png"},
{"action":4,"name":"   签约列表","icon":"://res/ele_list.png"},
{"action":6,"name":"   模板       ","icon":"://res/ele_model.png"}
])";

} // namespace

ElectricContractMainPageWidget::ElectricContractMainPageWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ElectricContractMainPageWidget"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setAttribute(Qt::WA_StyledBackground);
    widget->setStyleSheet(QStringLiteral("#widget{background:white;}"));
    auto *row = new QHBoxLayout(widget);
    row->setContentsMargins(10, 20, 10, 30);
    auto *widget_2 = new QWidget(widget);
    widget_2->setObjectName(QStringLiteral("widget_2"));
    widget_2->setMaximumWidth(1200);
    widget_2->setAttribute(Qt::WA_StyledBackground);
    widget_2->setStyleSheet(QStringLiteral("QWidget#widget_2{\nborder:1px solid rgb(212,212,212);\n}"));
    // The margin of 1 keeps the contents from covering the 1px border of widget_2.
    auto *column = new QVBoxLayout(widget_2);
    column->setContentsMargins(1, 1, 1, 1);
    auto *widget_3 = new QWidget(widget_2);
    widget_3->setObjectName(QStringLiteral("widget_3"));
    widget_3->setFixedHeight(236);
    widget_3->setAttribute(Qt::WA_StyledBackground);
    widget_3->setStyleSheet(QStringLiteral("#widget_3{border-image: url(:/res/ele_ad.png);}"));
    column->addWidget(widget_3);
    column->addSpacing(20);
    auto *widget_4 = new QWidget(widget_2);
    widget_4->setObjectName(QStringLiteral("widget_4"));
    auto *middle = new QHBoxLayout(widget_4);
    // The side margins give way first, so that in a narrow window the
    // buttons keep their width instead of being cut.
    middle->addSpacerItem(new QSpacerItem(180, 0, QSizePolicy::Preferred, QSizePolicy::Minimum));
    auto *widget_6 = new QWidget(widget_4);
    widget_6->setObjectName(QStringLiteral("widget_6"));
    auto *functions = new QVBoxLayout(widget_6);
    functions->setSpacing(20);
    auto *label = new QLabel(QStringLiteral("操作管理"), widget_6);
    label->setObjectName(QStringLiteral("label"));
    label->setFixedHeight(50);
    label->setStyleSheet(QStringLiteral("font: 75 16px \"微软雅黑\";"));
    functions->addWidget(label);
    widget_functions = new QWidget(widget_6);
    widget_functions->setObjectName(QStringLiteral("widget_functions"));
    widget_functions->setMinimumHeight(60);
    gridLayout_functions = new QGridLayout(widget_functions);
    gridLayout_functions->setObjectName(QStringLiteral("gridLayout_functions"));
    gridLayout_functions->setHorizontalSpacing(100);
    gridLayout_functions->setVerticalSpacing(35);
    gridLayout_functions->setContentsMargins(0, 0, 0, 0);
    functions->addWidget(widget_functions);
    functions->addStretch();
    middle->addWidget(widget_6, 1);
    middle->addSpacerItem(new QSpacerItem(180, 0, QSizePolicy::Preferred, QSizePolicy::Minimum));
    column->addWidget(widget_4, 1);
    row->addWidget(widget_2);
    outer->addWidget(widget);

    BaseSqlObject parser;
    const QList<QVariantMap> items = parser.jsonToMapVector(QString::fromUtf8(kHomeItems));
    for (int i = 0; i < items.size(); ++i) {
        const QVariantMap &item = items.at(i);
        auto *button = new QPushButton(this);
        button->setCursor(Qt::PointingHandCursor);
        button->setIcon(QIcon(item.value(QStringLiteral("icon")).toString()));
        button->setIconSize(QSize(40, 40));
        setLiteralText(button, item.value(QStringLiteral("name")).toString());
        button->setMinimumHeight(60);
        button->setMinimumWidth(140);
        button->setMaximumWidth(220);
        button->setStyleSheet(QStringLiteral(
            "QPushButton{border:1px solid rgb(221,221,221);border-radius:4px;color: rgb(80, 80, 80);font: 15px \"微软雅黑\";}"
            "QPushButton:hover{background-color:rgb(220,220,220);}QPushButton:pressed{background-color:white;}"));
        // Three buttons to a row: the fifth item has i = 4 and lands in row 1, column 1. Adding it
        // to the grid also makes the button a child of widget_functions.
        gridLayout_functions->addWidget(button, i / 3, i % 3);
        const int action = jsonfields::number(item.value(QStringLiteral("action")));
        // action is captured by value because item refers into a list that ends with the
        // constructor.
        connect(button, &QPushButton::clicked, this, [this, action] { clickItemId(action); });
    }
    // Rounds up to whole rows: five items give (5 + 2) / 3 = 2 rows and a minimum height of 55 * 2
    // + 35 = 145. The 35 matches the grid's vertical spacing and counts only between rows; qMax
    // keeps it from going negative when the list is empty.
    const int rows = (items.size() + 2) / 3;
    widget_functions->setMinimumHeight(55 * rows + 35 * qMax(0, rows - 1));
}

void ElectricContractMainPageWidget::clickItemId(int action)
{
    switch (action) {
    case 1:
    case 2:
    case 3:
        // Actions 1, 2 and 3 become types 0, 1 and 2. The value has to be set before the request,
        // which sends it, and is read again when a template opens, after the reply or the user's
        // choice.
        type = action - 1;
        download_addNeedPackage();
        break;
    case 4:
        emit goToEleList();
        break;
    case 6:
        emit goToModel();
        break;
    default:
        break;
    }
}

void ElectricContractMainPageWidget::download_addNeedPackage()
{
    auto *request =
        FormSender(this).keepRequest().post(api::itcontract_boxposts, FormBody().add(QStringLiteral("type"), type));
    connect(request, &NetRequestObjecet::loadSuccess, this, &ElectricContractMainPageWidget::deal_addNeedPackage);
}

void ElectricContractMainPageWidget::deal_addNeedPackage(QJsonValue value)
{
    // A package of no id would be filled in and saved into no box.
    if (value.isArray() && !replyshape::isRowList(value, -1, {replyshape::recordKey()})) {
        showWarning(replyshape::wrongShapeText());
        return;
    }
    // toArray() of a value that is no array gives an empty array, so such a reply passes the check
    // above and ends at the warning that there are no templates.
    QList<QVariantMap> rows;
    for (const QJsonValue &entry : value.toArray()) {
        if (entry.isObject())
            rows.append(entry.toObject().toVariantMap());
    }
    if (rows.isEmpty()) {
        showWarning(QStringLiteral("当前类型Inkvale暂时还没有模板，无法添加Inkvale！"));
        return;
    }
    if (rows.size() == 1) {
        openTemplate(rows.first());
        return;
    }
    // One name for each row, in the same order, so the index reported by the list can be used
    // directly on rows. Leaving a row out here would open the wrong template.
    QStringList names;
    for (const QVariantMap &row : qAsConst(rows))
        names << jsonfields::text(row.value(QStringLiteral("name")));
    auto *chooser = new CommonAddWidget(this, true);
    chooser->resize(650, 550);
    chooser->showWidget(QStringLiteral("选择要添加Inkvale模板"), nullptr, QColor(0, 0, 0, 30), 1, true);
    auto *list = new MoreTipChooseWidget(this);
    list->setAllChooseList(names, QString());
    chooser->insertContent(0, list);
    chooser->show();
    // Slots run in the order they were connected, so the chooser is told to close before the next
    // handler shows a warning or opens a form.
    connect(list, &MoreTipChooseWidget::clickItem, chooser, &CommonAddWidget::closeWidget);
    // rows is copied into the handler, since the click comes long after this method has returned.
    // An index outside the list is ignored.
    connect(list, &MoreTipChooseWidget::clickItem, this, [this, rows](int index, QString) {
        if (index < 0 || index >= rows.size())
            return;
        const QVariantMap &row = rows.at(index);
        // A template with an empty model is refused after the choice, not hidden from the list, so
        // that names and rows keep the same indexes.
        if (jsonfields::text(row.value(QStringLiteral("model"))).isEmpty()) {
            showWarning(QStringLiteral("当前选择的模板没有可编辑的项目！"));
            return;
        }
        openTemplate(row);
    });
    popup = chooser;
}

// Either mark is enough for the visual form: biaoshi equal to Marrowby, or lookadd equal to 1. Any
// other row opens the plain form with its model text. The row's id is passed on in both cases as
// the box to save into.
void ElectricContractMainPageWidget::openTemplate(const QVariantMap &row)
{
    if (jsonfields::text(row.value(QStringLiteral("biaoshi"))) == QLatin1String("Marrowby")
        || jsonfields::number(row.value(QStringLiteral("lookadd"))) == 1) {
        addCanSeeEle(row);
        return;
    }
    addEle(jsonfields::text(row.value(QStringLiteral("name"))), jsonfields::text(row.value(QStringLiteral("model"))), type,
           RecordId::of(row.value(QStringLiteral("id"))));
}

void ElectricContractMainPageWidget::addEle(QString name, QString model, int contractType, RecordId box)
{
    auto *frame = new CommonAddWidget(this, true);
    frame->resize(912, 692);
    frame->showWidget(QStringLiteral("添加<") + name + QStringLiteral(">信息"), nullptr, QColor(0, 0, 0, 30), 1, true);
    auto *form = new AddElectronicContractWidget(this);
    frame->insertContent(0, form);
    frame->show();
    // closeWidget only closes the frame, while addSuccess closes it and also runs addEleSuccess,
    // so the contract list is refreshed only after a successful save.
    connect(form, &AddElectronicContractWidget::closeWidget, frame, &CommonAddWidget::closeWidget);
    connect(form, &AddElectronicContractWidget::addSuccess, frame, &CommonAddWidget::closeWidget);
    connect(form, &AddElectronicContractWidget::addSuccess, this, &ElectricContractMainPageWidget::addEleSuccess);
    // The argument order differs from the visual page: here model, box, type, there name, type,
    // box. The form gets an empty RecordId and an empty ListData, as no existing row is being
    // opened.
    form->setContractData(model, box, contractType, RecordId(), EleContractList_Model::ListData());
    popup = frame;
}

void ElectricContractMainPageWidget::addCanSeeEle(QVariantMap row)
{
    auto *frame = new CommonAddWidget(this, true);
    // Used only when there is no primary screen; otherwise the frame fills the screen area left
    // free by task bars and the like.
    QSize size(912, 692);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        size = screen->availableGeometry().size();
    frame->resize(size);
    frame->showWidget(QStringLiteral("添加<") + jsonfields::text(row.value(QStringLiteral("name"))) + QStringLiteral(">信息"),
                      nullptr, QColor(0, 0, 0, 30), 1, true);
    auto *page = new AddVisualizationEleContractWidget(this);
    connect(page, &AddVisualizationEleContractWidget::closeWidget, frame, &CommonAddWidget::closeWidget);
    connect(page, &AddVisualizationEleContractWidget::addSuccess, frame, &CommonAddWidget::closeWidget);
    connect(page, &AddVisualizationEleContractWidget::addSuccess, this, &ElectricContractMainPageWidget::addEleSuccess);
    frame->insertContent(0, page);
    frame->show();
    // Only the first entry of html is used, and the page gets its name rather than the model text.
    // With an empty list setContractData is not called, and the page stays open without contract
    // data.
    const QVariantList pages = jsonfields::list(row.value(QStringLiteral("html")));
    if (!pages.isEmpty())
        page->setContractData(jsonfields::text(pages.first().toMap().value(QStringLiteral("name"))), type,
                              RecordId::of(row.value(QStringLiteral("id"))), RecordId(), EleContractList_Model::ListData());
    // Replaces the chooser stored by deal_addNeedPackage when the template was picked from a list.
    popup = frame;
}

// Common end of both forms. The new contract is not shown on this page, so the list is asked to
// reload and the tip sends the user there.
void ElectricContractMainPageWidget::addEleSuccess()
{
    emit refreshEleList();
    showTip(QStringLiteral("添加合同成功，请至签约列表查看！"));
}
