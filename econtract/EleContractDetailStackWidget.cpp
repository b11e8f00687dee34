#include "econtract/EleContractDetailStackWidget.h"

#include "econtract/AddElectronicContractWidget.h"
#include "econtract/AddVisualizationEleContractWidget.h"
#include "widgets/certificates/EleContractCertificatePhotosWidget.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const char kTabChosen[] = "color: rgb(12, 145, 235);border: 3px solid rgb(12, 145, 235);border-left: 0px;border-top: 0px;"
                          "border-right: 0px;border-radius:0px;font:15px \"微软雅黑\";";
const char kTabIdle[] = "color: rgb(140, 140, 140);border: 3px solid rgb(245,245,245);border-left: 0px;border-top: 0px;"
                        "border-right: 0px;border-radius:0px;font:15px \"微软雅黑\";";

QPushButton *detailTabButton(const QString &text, const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setMinimumSize(80, 30);
    button->setMaximumWidth(120);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::ClickFocus);
    button->setFlat(true);
    return button;
}

} // namespace

EleContractDetailStackWidget::EleContractDetailStackWidget(int windowMode, QWidget *parent)
    : QWidget(parent), mode(windowMode)
{
    setObjectName(QStringLiteral("EleContractDetailStackWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(839, 615);
    auto *gridLayout = new QGridLayout(this);
    gridLayout->setSpacing(0);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    auto *widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setAttribute(Qt::WA_StyledBackground);
    widget->setStyleSheet(QStringLiteral("QWidget#widget{font:14px \"微软雅黑\";background:white;}"));
    gridLayout->addWidget(widget, 0, 0);
    auto *verticalLayout_2 = new QVBoxLayout(widget);
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);

    auto *navWidget = new QWidget(widget);
    navWidget->setObjectName(QStringLiteral("navWidget"));
    navWidget->setMinimumHeight(44);
    navWidget->setAttribute(Qt::WA_StyledBackground);
    navWidget->setStyleSheet(QStringLiteral(
        "QWidget#navWidget{background:rgb(245, 245, 245);border-bottom:1px solid rgb(221,221,221);}"
        "QWidget#navWidget > QWidget{background:transparent;}"));
    auto *horizontalLayout = new QHBoxLayout(navWidget);
    horizontalLayout->setSpacing(10);
    horizontalLayout->setContentsMargins(0, 0, 0, 1);
    auto *widget_3 = new QWidget(navWidget);
    widget_3->setObjectName(QStringLiteral("widget_3"));
    widget_3->setMaximumWidth(45);
    widget_3->setMinimumWidth(45);
    auto *horizontalLayout_4 = new QHBoxLayout(widget_3);
    horizontalLayout_4->setSpacing(0);
    horizontalLayout_4->setContentsMargins(0, 0, 0, 0);
    horizontalLayout->addWidget(widget_3);
    horizontalLayout->addStretch(1);
    pushButton_1 = detailTabButton(QStringLiteral("合同信息"), QStringLiteral("pushButton_1"), navWidget);
    pushButton_2 = detailTabButton(QStringLiteral("证件图片"), QStringLiteral("pushButton_2"), navWidget);
    horizontalLayout->addWidget(pushButton_1);
    horizontalLayout->addWidget(pushButton_2);
    horizontalLayout->addStretch(1);
    auto *widget_2 = new QWidget(navWidget);
    widget_2->setObjectName(QStringLiteral("widget_2"));
    widget_2->setMaximumWidth(45);
    widget_2->setMinimumWidth(45);
    auto *gridLayout_2 = new QGridLayout(widget_2);
    gridLayout_2->setSpacing(0);
    gridLayout_2->setContentsMargins(0, 0, 0, 0);
    closeBtn = new QPushButton(widget_2);
    closeBtn->setObjectName(QStringLiteral("closeBtn"));
    closeBtn->setFixedSize(20, 20);
    closeBtn->setCursor(Qt::PointingHandCursor);
    closeBtn->setStyleSheet(QStringLiteral("QPushButton{border:none;image:url(:/res/icon_close.png);}"
                                           "QPushButton:hover{image:url(:/res/icon_main_window_close_pressed.png);}"));
    gridLayout_2->addWidget(closeBtn, 0, 0);
    horizontalLayout->addWidget(widget_2);
    verticalLayout_2->addWidget(navWidget);

    stackedWidget = new QStackedWidget(widget);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    stackedWidget->setStyleSheet(QStringLiteral("QStackedWidget#stackedWidget{background:white;}"));
    verticalLayout_2->addWidget(stackedWidget, 1);

    connect(closeBtn, &QPushButton::clicked, this, &EleContractDetailStackWidget::closeWidget);
    childWidgetSwitch();
}

QPushButton *EleContractDetailStackWidget::tabButton(int page) const
{
    return page == 1 ? pushButton_1 : page == 2 ? pushButton_2 : nullptr;
}

void EleContractDetailStackWidget::childWidgetSwitch()
{
    connect(pushButton_1, &QPushButton::clicked, this, [this] { setCurrentPage(1); });
    connect(pushButton_2, &QPushButton::clicked, this, [this] { setCurrentPage(2); });
    setCurrentPage(1);
}

void EleContractDetailStackWidget::setCurrentPage(int chooseIndex)
{
    current = chooseIndex;
    pushButton_1->setStyleSheet(QString::fromUtf8(kTabIdle));
    pushButton_2->setStyleSheet(QString::fromUtf8(kTabIdle));
    QWidget *page = nullptr;
    if (chooseIndex == 1) {
        pushButton_1->setStyleSheet(QString::fromUtf8(kTabChosen));
        if (mode == 1) {
            if (!visual) {
                visual = new AddVisualizationEleContractWidget(this);
                connect(visual, &AddVisualizationEleContractWidget::editSuccess, this, &EleContractDetailStackWidget::editSuccess);
                connect(visual, &AddVisualizationEleContractWidget::closeWidget, this, &EleContractDetailStackWidget::closeWidget);
            }
            page = visual;
        } else {
            if (!form) {
                form = new AddElectronicContractWidget(this);
                connect(form, &AddElectronicContractWidget::editSuccess, this, &EleContractDetailStackWidget::editSuccess);
                connect(form, &AddElectronicContractWidget::closeWidget, this, &EleContractDetailStackWidget::closeWidget);
            }
            page = form;
        }
    } else if (chooseIndex == 2) {
        pushButton_2->setStyleSheet(QString::fromUtf8(kTabChosen));
        if (!photos) {
            photos = new EleContractCertificatePhotosWidget(this);
            photos->setContractData(0, contractId);
        }
        page = photos;
    } else {
        return;
    }
    if (stackedWidget->indexOf(page) < 0)
        stackedWidget->addWidget(page);
    stackedWidget->setCurrentWidget(page);
}

void EleContractDetailStackWidget::setContractData(const QString &text, int box, int contractType, int id,
                                                   const EleContractList_Model::ListData &row)
{
    html = text;
    boxid = box;
    type = contractType;
    contractId = id;
    if (mode == 1 && visual)
        visual->setContractData(text, contractType, box, id, row);
    else if (mode != 1 && form)
        form->setContractData(text, box, contractType, id, row);
}
