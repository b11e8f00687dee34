/*
 * Holds the pages of one contract in a stack under two tab buttons. The constructor chooses tab 1,
 * which makes the fill-in page for the window's mode at once, so that page is there when the
 * opener calls setContractData. The photo page is made when tab 2 is first chosen and takes the
 * contract id stored by then. The fill-in pages' signals for saving and closing are only passed
 * on; the owner of the window acts on them.
 */
#include "econtract/EleContractDetailStackWidget.h"
#include "ui_EleContractDetailStackWidget.h"

#include "econtract/AddElectronicContractWidget.h"
#include "econtract/AddVisualizationEleContractWidget.h"
#include "widgets/certificates/EleContractCertificatePhotosWidget.h"
#include "widgets/keyboard/TileKeys.h"

#include <QPushButton>
#include <QStackedWidget>

namespace {

// Both styles keep a bottom border of 3px, so a change of tab alters colours and does not shift
// the layout.
const char kTabChosen[] = "color: rgb(12, 145, 235);border: 3px solid rgb(12, 145, 235);border-left: 0px;border-top: 0px;"
                          "border-right: 0px;border-radius:0px;font:15px \"微软雅黑\";";
const char kTabIdle[] = "color: rgb(140, 140, 140);border: 3px solid rgb(245,245,245);border-left: 0px;border-top: 0px;"
                        "border-right: 0px;border-radius:0px;font:15px \"微软雅黑\";";

} // namespace

EleContractDetailStackWidget::EleContractDetailStackWidget(int windowMode, QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::EleContractDetailStackWidget>()), mode(windowMode)
{
    ui->setupUi(this);
    connect(ui->closeBtn, &QPushButton::clicked, this, &EleContractDetailStackWidget::closeWidget);
    childWidgetSwitch();
}

EleContractDetailStackWidget::~EleContractDetailStackWidget() = default;

// Null for a page other than 1 and 2, which a caller has to check.
QPushButton *EleContractDetailStackWidget::tabButton(int page) const
{
    return page == 1 ? ui->pushButton_1 : page == 2 ? ui->pushButton_2 : nullptr;
}

void EleContractDetailStackWidget::childWidgetSwitch()
{
    connect(ui->pushButton_1, &QPushButton::clicked, this, [this] { setCurrentPage(1); });
    connect(ui->pushButton_2, &QPushButton::clicked, this, [this] { setCurrentPage(2); });
    // Tab reaches both tabs; Space or Return opens the page as a click does.
    pressTileByKeys(ui->pushButton_1, [this] { ui->pushButton_1->click(); });
    pressTileByKeys(ui->pushButton_2, [this] { ui->pushButton_2->click(); });
    // Has to happen before setContractData, which hands its data only to a page that exists.
    setCurrentPage(1);
}

void EleContractDetailStackWidget::setCurrentPage(int chooseIndex)
{
    current = chooseIndex;
    ui->pushButton_1->setStyleSheet(QString::fromUtf8(kTabIdle));
    ui->pushButton_2->setStyleSheet(QString::fromUtf8(kTabIdle));
    QWidget *page = nullptr;
    if (chooseIndex == 1) {
        ui->pushButton_1->setStyleSheet(QString::fromUtf8(kTabChosen));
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
        ui->pushButton_2->setStyleSheet(QString::fromUtf8(kTabChosen));
        // The id is read here once: setContractData must have run before tab 2 is first chosen,
        // and a later contract id does not reach a photo page already made.
        if (!photos) {
            photos = new EleContractCertificatePhotosWidget(this);
            photos->setContractData(0, contractId);
        }
        page = photos;
    } else {
        return;
    }
    // indexOf is -1 only the first time a page is shown; from then on the stack owns it and just
    // switches to it.
    if (ui->stackedWidget->indexOf(page) < 0)
        ui->stackedWidget->addWidget(page);
    ui->stackedWidget->setCurrentWidget(page);
}

void EleContractDetailStackWidget::setContractData(const QString &text, RecordId box, int contractType, RecordId id,
                                                   const EleContractList_Model::ListData &row)
{
    html = text;
    boxid = box;
    type = contractType;
    contractId = id;
    // The two pages take box id and contract type in opposite order, so the calls differ by more
    // than the page.
    if (mode == 1 && visual)
        visual->setContractData(text, contractType, box, id, row);
    else if (mode != 1 && form)
        form->setContractData(text, box, contractType, id, row);
}
