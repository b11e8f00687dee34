/*
 * Fills the renewal page with one purchased item and keeps the chosen period and configuration in
 * step with the price. setAppData() supplies the item and hides the parts that the mode does not
 * need. After that the period buttons go through choosePayYearsType() and the combo box through
 * comboboxConfigIndex(), and both end in calculatePayPrice(). A period is a numeric code, with -1
 * for none chosen.
 */
#include "AppContinueFeeWidget.h"
#include "ui_AppContinueFeeWidget.h"

#include "BalanceCouponPanel.h"

namespace {

// Days added by a period code, for display: code 3 gives 90 and code 5 gives 730. The codes are
// not in order of length, so they must not be compared by size. An unknown code gives 0, which
// leaves the expiry line empty.
int daysOf(int code)
{
    switch (code) {
    case 0: return 365;
    case 5: return 730;
    case 2: return 30;
    case 3: return 90;
    case 4: return 180;
    default: return 0;
    }
}

} // namespace

AppContinueFeeWidget::AppContinueFeeWidget(QWidget *parent)
    : RenewalPaymentPage(parent)
    , ui(std::make_unique<Ui::AppContinueFeeWidget>())
{
    ui->setupUi(this);
    ui->label_des->hide();
    ui->stackedWidget_time->setCurrentIndex(0);
    // Code 0 stands on two buttons, the year for a company and the year for a person. The code
    // alone thus does not tell which button was pressed.
    const QList<QPair<QPushButton *, int>> buttons{
        {ui->pushButton_company_years, 0},   {ui->pushButton_company_twoYear, 5}, {ui->pushButton_personal_month, 2},
        {ui->pushButton_personal_quarter, 3}, {ui->pushButton_personal_halfyears, 4}, {ui->pushButton_personal_years, 0}};
    for (const auto &button : buttons) {
        const int code = button.second;
        connect(button.first, &QPushButton::clicked, this, [this, code] { choosePayYearsType(code); });
    }
    attachForm(ui->label_calculate, QStringLiteral("使用余额:¥ %1"), QStringLiteral("使用优惠券:¥ %1"));
    showPeriod();
}

AppContinueFeeWidget::~AppContinueFeeWidget() = default;

// Finds the configuration now held, by id first and by title when no id matches. An invalid id is
// never matched. Without any match the result is 0, also for an empty list, so the caller must
// make sure there are entries before using it as an index.
int AppContinueFeeWidget::currentConfigIndex() const
{
    for (int i = 0; i < record.updownItem.size(); ++i) {
        if (record.buyitemInfo.packid.isValid() && record.updownItem.at(i).packid == record.buyitemInfo.packid)
            return i;
    }
    for (int i = 0; i < record.updownItem.size(); ++i) {
        if (record.updownItem.at(i).title == record.buyitemInfo.title)
            return i;
    }
    return 0;
}

bool AppContinueFeeWidget::acceptsNothingDue() const
{
    // True for an entry listed before the one held: with 2 held, choosing 0 gives true, while 2 or
    // 3 gives false. A combo box without a selection reports -1 and gives false.
    return ui->comboBox_config->currentIndex() >= 0 && ui->comboBox_config->currentIndex() < currentIndex;
}

QWidget *AppContinueFeeWidget::serviceChoice() const
{
    // No period chosen, else no configuration above the one held.
    if (!ui->widget_time->isHidden() && period < 0)
        return ui->stackedWidget_time->currentIndex() == 0 ? ui->pushButton_company_years : ui->pushButton_personal_month;
    return ui->widget_config->isHidden() ? nullptr : ui->comboBox_config;
}

void AppContinueFeeWidget::setAppData(bool companyFlag, const PurchasedAppList_Model::ListData &item, int mode)
{
    // Record and company flag are stored first, since the steps below and showPeriod() read them
    // from the members.
    record = item;
    company = companyFlag;
    if (company)
        panel()->downloadCoupons();
    else
        ui->widget_counps->hide();
    QStringList titles;
    for (const PurchasedAppList_Model::UpDownItem &pack : qAsConst(record.updownItem))
        titles << pack.title;
    if (titles.isEmpty()) {
        ui->widget_config->hide();
    } else {
        ui->comboBox_config->clear();
        ui->comboBox_config->addItems(titles);
        ui->comboBox_config->setComboItemHeight(30);
        // Safe to index with, as this branch has at least one entry.
        currentIndex = currentConfigIndex();
        packid = record.updownItem.at(currentIndex).packid;
        ui->comboBox_config->setCurrentIndex(currentIndex);
        // Connected after the box was filled and set to the held entry, so that setting it up does
        // not set off a price calculation.
        connect(ui->comboBox_config, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &AppContinueFeeWidget::comboboxConfigIndex);
    }
    // With no list to choose from, the renewal applies to the configuration the item was bought
    // with.
    if (titles.isEmpty())
        packid = record.buyitemInfo.packid;
    // Mode 1 leaves the period as the choice, mode 2 the configuration. Any other mode keeps both
    // rows, apart from an empty configuration list hidden above.
    if (mode == 1) {
        ui->widget_config->hide();
        ui->stackedWidget_time->setCurrentIndex(company ? 0 : 1);
        choosePayYearsType(0);
    } else if (mode == 2) {
        // The period is cleared as its row is hidden, so that no length the user cannot see stays
        // chosen.
        period = -1;
        ui->widget_time->hide();
    }
}

void AppContinueFeeWidget::showPeriod()
{
    const QList<QPair<QPushButton *, int>> companyButtons{{ui->pushButton_company_years, 0},
                                                          {ui->pushButton_company_twoYear, 5}};
    const QList<QPair<QPushButton *, int>> personalButtons{{ui->pushButton_personal_month, 2},
                                                           {ui->pushButton_personal_quarter, 3},
                                                           {ui->pushButton_personal_halfyears, 4},
                                                           {ui->pushButton_personal_years, 0}};
    // Both groups are reset, but only the group in use is marked below: by code 0 alone the year
    // buttons of both would light up.
    for (const auto &button : companyButtons + personalButtons)
        button.first->setStyleSheet(QLatin1String(periodPlain));
    QLabel *line = company ? ui->label_time_company_des : ui->label_time_personal_des;
    ui->label_time_company_des->clear();
    ui->label_time_personal_des->clear();
    if (period < 0)
        return;
    for (const auto &button : company ? companyButtons : personalButtons) {
        if (button.second == period)
            button.first->setStyleSheet(QLatin1String(periodSelected));
    }
    // For code 2 the line shows the present end date followed by +30. The end date is server text
    // placed in rich text, so it is escaped to keep its characters from being read as markup.
    if (const int days = daysOf(period)) {
        line->setTextFormat(Qt::RichText);
        line->setText(QStringLiteral("到期时间：%1 <span style=\"color:red;\">+%2天</span>")
                          .arg(record.endtime.toHtmlEscaped(), QString::number(days)));
    }
}

void AppContinueFeeWidget::choosePayYearsType(int code)
{
    // Pressing the chosen period again takes it back: code 3 pressed twice gives 3 and then -1.
    // The display and the price are renewed in both cases.
    period = code == period ? -1 : code;
    showPeriod();
    calculatePayPrice();
}

void AppContinueFeeWidget::comboboxConfigIndex(int index)
{
    // A combo box reports -1 when it has no selection, and that must not be used to index the
    // list.
    if (index < 0 || index >= record.updownItem.size())
        return;
    // Set before the price is calculated, so the calculation finds the new configuration in place.
    packid = record.updownItem.at(index).packid;
    calculatePayPrice();
}
