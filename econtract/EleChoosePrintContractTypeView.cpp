/*
 * Shows one printable document as a row with its name, a copy count and buttons to watch, print,
 * download and allow another print. The count has no field of its own: the label's text is the
 * value, which setData writes, the add and reduce buttons change, and getCopyCount reads. The
 * caller tailors the row by hiding buttons or marking it printed.
 */
#include "econtract/EleChoosePrintContractTypeView.h"
#include "ui_EleChoosePrintContractTypeView.h"

#include <QLabel>
#include <QPushButton>

#include <limits>

namespace {

// Text that is not a whole decimal number counts as 0.
qint64 labelNumber(const QLabel *label)
{
    bool ok = false;
    const qint64 value = label->text().toLongLong(&ok, 10);
    return ok ? value : 0;
}

} // namespace

EleChoosePrintContractTypeView::EleChoosePrintContractTypeView(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::EleChoosePrintContractTypeView>())
{
    ui->setupUi(this);
    // Stays hidden until showAgainPrint is called.
    ui->pushButton_again_print->hide();

    connect(ui->pushButton_watch, &QPushButton::clicked, this, &EleChoosePrintContractTypeView::watchIndex);
    connect(ui->pushButton_print, &QPushButton::clicked, this, &EleChoosePrintContractTypeView::printIndex);
    connect(ui->pushButton_download, &QPushButton::clicked, this, &EleChoosePrintContractTypeView::download_pdf);
    connect(ui->pushButton_again_print, &QPushButton::clicked, this, &EleChoosePrintContractTypeView::againAllowPrint);
    connect(ui->pushButton_add, &QPushButton::clicked, this, &EleChoosePrintContractTypeView::addCopyCount);
    connect(ui->pushButton_des, &QPushButton::clicked, this, &EleChoosePrintContractTypeView::desCopyCount);
}

// Defined here, where the generated Ui class is complete, because the owning pointer needs the
// full type to delete it.
EleChoosePrintContractTypeView::~EleChoosePrintContractTypeView() = default;

void EleChoosePrintContractTypeView::setData(const QString &name, qint64 copies)
{
    ui->label->setText(name);
    ui->label_copyCount->setText(QString::number(copies));
}

// Clamped to 1 up to the largest int, so the cast can't overflow: a label of "0" still yields 1
// copy, although the label keeps showing 0.
int EleChoosePrintContractTypeView::getCopyCount() const
{
    return int(qBound<qint64>(1, labelNumber(ui->label_copyCount), std::numeric_limits<int>::max()));
}

// Only disables and relabels the print button; nothing in this class's code here enables it again.
void EleChoosePrintContractTypeView::setPrinted()
{
    ui->pushButton_print->setEnabled(false);
    ui->pushButton_print->setText(QStringLiteral("已打印"));
    ui->pushButton_print->setStyleSheet(QStringLiteral("color: rgb(212, 212, 212);"));
}

void EleChoosePrintContractTypeView::showAgainPrint()
{
    ui->pushButton_again_print->show();
}

void EleChoosePrintContractTypeView::hideCopyChange()
{
    ui->pushButton_add->hide();
    ui->pushButton_des->hide();
}

void EleChoosePrintContractTypeView::hidePrint()
{
    ui->pushButton_print->hide();
}

void EleChoosePrintContractTypeView::hideDownload()
{
    ui->pushButton_download->hide();
}

// Gives null when the row has no button of that object name.
QPushButton *EleChoosePrintContractTypeView::button(const QString &objectName) const
{
    return findChild<QPushButton *>(objectName);
}

QLabel *EleChoosePrintContractTypeView::copyLabel() const
{
    return ui->label_copyCount;
}

void EleChoosePrintContractTypeView::addCopyCount()
{
    ui->label_copyCount->setText(QString::number(labelNumber(ui->label_copyCount) + 1));
}

void EleChoosePrintContractTypeView::desCopyCount()
{
    const qint64 copies = labelNumber(ui->label_copyCount);
    // Stops at 1: a label of 2 becomes 1, and a further click changes nothing.
    if (copies > 1)
        ui->label_copyCount->setText(QString::number(copies - 1));
}

// Greys the row while the pointer is over it; leaveEvent restores white. Each call replaces the
// whole style sheet, so the font has to be repeated in both.
void EleChoosePrintContractTypeView::enterEvent(QEvent *event)
{
    ui->widget->setStyleSheet(QStringLiteral("background-color: rgb(221, 221, 221);font: 14px \"微软雅黑\";"));
    QWidget::enterEvent(event);
}

void EleChoosePrintContractTypeView::leaveEvent(QEvent *event)
{
    ui->widget->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 255);font: 14px \"微软雅黑\";"));
    QWidget::leaveEvent(event);
}
