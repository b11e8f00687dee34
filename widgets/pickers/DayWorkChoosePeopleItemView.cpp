/*
 * Shows one store's staff as check boxes under a head that folds, and reports each tick or untick
 * as a signal with the person's record. setStoreData() builds the boxes, sets their first state
 * and only then connects them. From then on a changed box emits its signal and has the choose-all
 * box worked out again from all boxes. The choose-all box works the other way by setting the
 * boxes, which then report for themselves.
 */
#include "DayWorkChoosePeopleItemView.h"
#include "widgets/controls/LiteralText.h"
#include "core/JsonFields.h"
#include "ui_DayWorkChoosePeopleItemView.h"
#include "widgets/keyboard/KeyboardKeeper.h"

#include <QCheckBox>

namespace {
const int headHeight = 40;
const int staffRowHeight = 35;

const QString staffBoxStyle = QStringLiteral(
    "QCheckBox {spacing: 5px;}QCheckBox::indicator {width: 14px;height: 14px;}"
    "QCheckBox::indicator:unchecked {image: url(:/res/uncheck.png);}"
    "QCheckBox::indicator:unchecked:hover {image: url(:/res/check_hover.png);}"
    "QCheckBox::indicator:checked {image: url(:/res/check.png);}");
} // namespace

DayWorkChoosePeopleItemView::DayWorkChoosePeopleItemView(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::DayWorkChoosePeopleItemView>())
{
    ui->setupUi(this);
    connect(ui->pushButton_store, &QPushButton::clicked, this, &DayWorkChoosePeopleItemView::showOrHidden);
    connect(ui->pushButton_icon, &QPushButton::clicked, this, &DayWorkChoosePeopleItemView::showOrHidden);
    // The arrow does what the store's name does: one Tab stop for both.
    ui->pushButton_icon->setFocusPolicy(Qt::NoFocus);
    setKeyboardWay(ui->pushButton_icon, QStringLiteral("the store's name beside it unfolds the same list"), ui->pushButton_store);
    // Uses clicked, which setChecked does not raise: checkIsAllChoose() can set this box without
    // ticking or clearing the whole staff.
    connect(ui->checkBox, &QCheckBox::clicked, this, [this] { allChoose(ui->checkBox->isChecked()); });
}

// The unique_ptr needs the complete Ui class here to delete the form.
DayWorkChoosePeopleItemView::~DayWorkChoosePeopleItemView() = default;

// Can be called again, but not from a signal of one of the boxes, because the old ones are deleted
// at once. A store without staff gets a note after its name.
void DayWorkChoosePeopleItemView::setStoreData(const QVariantMap &store, const QList<QVariantMap> &chooseList)
{
    const QVariantList staff = jsonfields::list(store.value(QStringLiteral("staff")));
    QString head = jsonfields::text(store.value(QStringLiteral("name")));
    if (staff.isEmpty())
        head += QStringLiteral("（无员工）");
    setLiteralText(ui->pushButton_store, head);

    qDeleteAll(m_boxes);
    m_boxes.clear();
    m_folded = true;
    for (const QVariant &entry : staff) {
        const QVariantMap person = jsonfields::record(entry);
        auto *box = new QCheckBox(this);
        box->setMinimumHeight(staffRowHeight);
        box->setMaximumHeight(staffRowHeight);
        setLiteralText(box, jsonfields::text(person.value(QStringLiteral("name"))));
        const bool chosen = judgeStaffIsChoose(RecordId::of(person.value(QStringLiteral("id"))), chooseList);
        box->setChecked(chosen);
        box->setStyleSheet(staffBoxStyle);
        // Found again when a single-choice tick rebuilds the groups.
        box->setProperty("staffId", person.value(QStringLiteral("id")));
        m_boxes.append(box);
        ui->verticalLayout_checkBox->addWidget(box);
        if (chosen)
            m_folded = false;
        // Connected after the initial state, so filling emits nothing.
        connect(box, &QCheckBox::stateChanged, this, [this, person](int state) {
            if (state == Qt::Checked)
                emit chooseStaff(person);
            else
                emit deleteStaff(person);
            // Runs after the signal, so a listener that drops this view has to delete it later,
            // not during the signal.
            checkIsAllChoose();
        });
    }
    // The first ticks were set before the boxes were connected, so the choose-all box has to be
    // worked out once here.
    checkIsAllChoose();
    showFolded(m_folded);
}

void DayWorkChoosePeopleItemView::hideAllChooseBox()
{
    ui->checkBox->hide();
}

// Boxes already in the wanted state emit nothing: with one of three ticked, choosing all reports
// two people. The wanted state comes by value because checkIsAllChoose() changes the choose-all
// box while the loop runs.
void DayWorkChoosePeopleItemView::allChoose(bool choose)
{
    // A copy: in single choice a tick may rebuild the picker's groups.
    const QList<QCheckBox *> boxes = m_boxes;
    for (QCheckBox *box : boxes)
        box->setChecked(choose);
}

void DayWorkChoosePeopleItemView::checkIsAllChoose()
{
    int checked = 0;
    for (const QCheckBox *box : qAsConst(m_boxes)) {
        if (box->isChecked())
            ++checked;
    }
    // Without the check for an empty list, a store with no staff would count 0 of 0 and show as
    // fully chosen.
    ui->checkBox->setChecked(!m_boxes.isEmpty() && checked == m_boxes.size());
}

// showFolded() only changes what is seen; the flag is kept by its callers.
void DayWorkChoosePeopleItemView::showOrHidden()
{
    showFolded(!m_folded);
    m_folded = !m_folded;
}

// An invalid id matches nobody, so a member without an id is not ticked on account of a listed
// person who has none either.
bool DayWorkChoosePeopleItemView::judgeStaffIsChoose(RecordId id, const QList<QVariantMap> &chooseList)
{
    if (!id.isValid())
        return false;
    for (const QVariantMap &person : chooseList) {
        if (RecordId::of(person.value(QStringLiteral("id"))) == id)
            return true;
    }
    return false;
}

// The maximum height follows the state: 40 when folded, and with three boxes in the layout 35 * 3
// + 40 = 145 when open.
void DayWorkChoosePeopleItemView::showFolded(bool folded)
{
    ui->widget_checkBox->setVisible(!folded);
    if (folded) {
        setMaximumHeight(headHeight);
        ui->pushButton_icon->setIcon(QIcon(QStringLiteral(":/res/icon_sort_down.png")));
    } else {
        setMaximumHeight(staffRowHeight * ui->verticalLayout_checkBox->count() + headHeight);
        ui->pushButton_icon->setIcon(QIcon(QStringLiteral(":/res/icon_sort_up.png")));
    }
}
