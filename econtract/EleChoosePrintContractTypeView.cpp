#include "econtract/EleChoosePrintContractTypeView.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

const QString kRowStyle = QStringLiteral("background-color: rgb(255, 255, 255);\nfont: 14px \"微软雅黑\";");

QPushButton *rowButton(QWidget *parent, const QString &name, const QString &text, const QString &style)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(style);
    return button;
}

int labelNumber(const QLabel *label)
{
    bool ok = false;
    const int value = label->text().toInt(&ok, 10);
    return ok ? value : 0;
}

} // namespace

EleChoosePrintContractTypeView::EleChoosePrintContractTypeView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("EleChoosePrintContractTypeView"));
    resize(600, 40);
    setMinimumHeight(40);
    setMaximumHeight(40);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setStyleSheet(kRowStyle);
    grid->addWidget(widget);
    auto *row = new QHBoxLayout(widget);
    row->setSpacing(5);
    row->setContentsMargins(10, 3, 10, 3);

    auto *nameBox = new QWidget(widget);
    auto *nameRow = new QHBoxLayout(nameBox);
    nameRow->setContentsMargins(0, 0, 0, 0);
    label = new QLabel(QStringLiteral("TextLabel"), nameBox);
    label->setObjectName(QStringLiteral("label"));
    label->setTextFormat(Qt::PlainText);
    nameRow->addWidget(label);

    auto *copies = new QWidget(widget);
    auto *copyRow = new QHBoxLayout(copies);
    copyRow->setSpacing(0);
    copyRow->setContentsMargins(0, 0, 0, 0);
    const QString signStyle = QStringLiteral("border:0px;\nfont-weight:bold;\ncolor: rgb(12, 147, 240);\nfont: 20px \"微软雅黑\";");
    pushButton_des = rowButton(copies, QStringLiteral("pushButton_des"), QStringLiteral("-"), signStyle);
    pushButton_add = rowButton(copies, QStringLiteral("pushButton_add"), QStringLiteral("+"), signStyle);
    pushButton_des->setMinimumWidth(20);
    pushButton_add->setMinimumWidth(20);
    label_copyCount = new QLabel(QStringLiteral("1"), copies);
    label_copyCount->setObjectName(QStringLiteral("label_copyCount"));
    label_copyCount->setFixedWidth(40);
    label_copyCount->setAlignment(Qt::AlignCenter);
    label_copyCount->setStyleSheet(QStringLiteral("border:1px solid rgb(221,221,221);"));
    auto *unit = new QLabel(QStringLiteral("份"), copies);
    unit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    copyRow->addWidget(pushButton_des);
    copyRow->addWidget(label_copyCount);
    copyRow->addWidget(pushButton_add);
    copyRow->addWidget(unit);
    copyRow->addStretch();

    pushButton_again_print = rowButton(widget, QStringLiteral("pushButton_again_print"), QStringLiteral("重新允许打印"),
                                       QStringLiteral("border:0px;\ncolor: rgb(12, 147, 240);\nfont: 13px \"微软雅黑\";"));
    pushButton_again_print->hide();

    auto *actions = new QWidget(widget);
    auto *actionRow = new QHBoxLayout(actions);
    actionRow->setSpacing(0);
    actionRow->setContentsMargins(0, 0, 0, 0);
    const QString linkStyle = QStringLiteral("border:0px;\ncolor: rgb(12, 147, 240);");
    pushButton_watch = rowButton(actions, QStringLiteral("pushButton_watch"), QStringLiteral("预览"), linkStyle);
    pushButton_print = rowButton(actions, QStringLiteral("pushButton_print"), QStringLiteral("打印"), linkStyle);
    pushButton_download = rowButton(actions, QStringLiteral("pushButton_download"), QStringLiteral("下载"), linkStyle);
    actionRow->addWidget(pushButton_watch);
    actionRow->addWidget(pushButton_print);
    actionRow->addWidget(pushButton_download);

    row->addWidget(nameBox, 9);
    row->addWidget(copies, 5);
    row->addWidget(pushButton_again_print, 0);
    row->addWidget(actions, 4);

    connect(pushButton_watch, &QPushButton::clicked, this, &EleChoosePrintContractTypeView::watchIndex);
    connect(pushButton_print, &QPushButton::clicked, this, &EleChoosePrintContractTypeView::printIndex);
    connect(pushButton_download, &QPushButton::clicked, this, &EleChoosePrintContractTypeView::download_pdf);
    connect(pushButton_again_print, &QPushButton::clicked, this, &EleChoosePrintContractTypeView::againAllowPrint);
    connect(pushButton_add, &QPushButton::clicked, this, &EleChoosePrintContractTypeView::addCopyCount);
    connect(pushButton_des, &QPushButton::clicked, this, &EleChoosePrintContractTypeView::desCopyCount);
}

void EleChoosePrintContractTypeView::setData(const QString &name, int copies)
{
    label->setText(name);
    label_copyCount->setText(QString::number(copies));
}

int EleChoosePrintContractTypeView::getCopyCount() const
{
    return qMax(1, labelNumber(label_copyCount));
}

void EleChoosePrintContractTypeView::setPrinted()
{
    pushButton_print->setEnabled(false);
    pushButton_print->setText(QStringLiteral("已打印"));
    pushButton_print->setStyleSheet(QStringLiteral("color: rgb(212, 212, 212);"));
}

void EleChoosePrintContractTypeView::showAgainPrint()
{
    pushButton_again_print->show();
}

void EleChoosePrintContractTypeView::hideCopyChange()
{
    pushButton_add->hide();
    pushButton_des->hide();
}

void EleChoosePrintContractTypeView::hidePrint()
{
    pushButton_print->hide();
}

void EleChoosePrintContractTypeView::hideDownload()
{
    pushButton_download->hide();
}

QPushButton *EleChoosePrintContractTypeView::button(const QString &objectName) const
{
    return findChild<QPushButton *>(objectName);
}

void EleChoosePrintContractTypeView::addCopyCount()
{
    label_copyCount->setText(QString::number(labelNumber(label_copyCount) + 1));
}

void EleChoosePrintContractTypeView::desCopyCount()
{
    const int copies = labelNumber(label_copyCount);
    if (copies > 1)
        label_copyCount->setText(QString::number(copies - 1));
}

void EleChoosePrintContractTypeView::enterEvent(QEvent *event)
{
    widget->setStyleSheet(QStringLiteral("background-color: rgb(221, 221, 221);font: 14px \"微软雅黑\";"));
    QWidget::enterEvent(event);
}

void EleChoosePrintContractTypeView::leaveEvent(QEvent *event)
{
    widget->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 255);font: 14px \"微软雅黑\";"));
    QWidget::leaveEvent(event);
}
