/*
 * Reads the inputs of a house sale, saves them and shows the resulting items and total. A click
 * goes through calculateClick, which checks the fields, stores a record, emits refreshHistory and
 * calls showResults. setHistoryValue fills the same fields from a record and calls showResults
 * directly. The house type is held in m_houseTypeIndex, and the three check boxes are made to
 * follow it.
 */
#include "Tax_mainWidget.h"
#include "ui_Tax_mainWidget.h"

#include "CalculatorKit.h"
#include "TaxFigures.h"

#include "storage/TaxMessage_DataSqlTable.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/keyboard/ReturnPresses.h"

#include <array>

namespace {

// Index 0 to 2 matches m_types and, plus one, TaxFigures::houseType. The texts are saved in the
// records and compared in setHistoryValue, so a changed text would no longer match older records.
const char *const kTypes[3] = {"住宅", "商业", "房改房"};

} // namespace

Tax_mainWidget::Tax_mainWidget(QWidget *parent) : QWidget(parent), ui(new Ui::Tax_mainWidget)
{
    ui->setupUi(this);
    m_types[0] = ui->checkBox_1;
    m_types[1] = ui->checkBox_2;
    m_types[2] = ui->checkBox_3;
    m_price = ui->priceEdit;
    m_size = ui->houseSizeEdit;
    m_year = ui->comboBox_1;
    m_buy = ui->comboBox_2;
    m_sell = ui->comboBox_3;
    const std::array<QLabel *, 9> results{ui->result_1, ui->result_2, ui->result_3, ui->result_4, ui->result_5,
                                          ui->result_6, ui->result_7, ui->result_8, ui->result_9};
    std::copy(results.begin(), results.end(), m_results);
    calc::installNumberValidator(m_price);
    calc::installNumberValidator(m_size);
    // The order of the options matters: index plus one becomes yearType, buyType or sellType. The
    // texts are stored as well and looked up again by setHistoryValue.
    calc::fillChoice(m_year, {QStringLiteral("2年内"), QStringLiteral("2-5年(不含5年)"), QStringLiteral("5年及以上")});
    calc::fillChoice(m_buy, {QStringLiteral("首套房"), QStringLiteral("二套房"), QStringLiteral("三套房及以上")});
    calc::fillChoice(m_sell, {QStringLiteral("唯一住房"), QStringLiteral("非唯一住房")});
    for (CustomComboBox *box : {m_year, m_buy, m_sell})
        box->setStyleSheet(calc::choiceStyle());

    for (int i = 0; i < 3; ++i) {
        // toggled also fires for setChecked, so applyHouseType re-enters this handler; that ends
        // because setting an unchanged box emits nothing. Unchecking the current box leaves the
        // index as it is, and applyHouseType checks it again, so one type stays chosen.
        connect(m_types[i], &QCheckBox::toggled, this, [this, i](bool checked) {
            if (checked)
                m_houseTypeIndex = i;
            applyHouseType();
        });
    }
    connect(ui->calcucateBtn, &QPushButton::clicked, this, &Tax_mainWidget::calculateClick);
    pressOnReturn({m_price, m_size}, ui->calcucateBtn);
}

Tax_mainWidget::~Tax_mainWidget() = default;

void Tax_mainWidget::applyHouseType()
{
    for (int i = 0; i < 3; ++i)
        m_types[i]->setChecked(i == m_houseTypeIndex);
}

void Tax_mainWidget::calculateClick()
{
    ExactAmount price, size;
    if (!calc::readInput(m_price->text(), &price) || !calc::readInput(m_size->text(), &size)) {
        showWarning(calc::negativeWarning());
        return;
    }
    if (price.isZero()) {
        warnAt(m_price, QStringLiteral("请输入地税核价"));
        return;
    }
    if (size.isZero()) {
        warnAt(m_size, QStringLiteral("请输入房屋面积"));
        return;
    }
    // The figures are shown even when the history cannot keep them.
    if (!TaxMessage_DataSqlTable().insertTax({QString::fromUtf8(kTypes[m_houseTypeIndex]), price.plainText(),
                                              size.plainText(), m_year->currentText(), m_buy->currentText(),
                                              m_sell->currentText(), calc::nowStamp()}))
        showWarning(calc::notStoredWarning());
    // Emitted after the insert, so that a reload can find the new record.
    emit refreshHistory();
    showResults();
}

bool Tax_mainWidget::showResults()
{
    ExactAmount price, size;
    if (!calc::readInput(m_price->text(), &price) || !calc::readInput(m_size->text(), &size)) {
        showWarning(calc::negativeWarning());
        return false;
    }
    TaxFigures figures;
    figures.houseType = m_houseTypeIndex + 1;
    // The field is in ten thousand yuan: 150 becomes 1500000 yuan.
    figures.price = price * ExactAmount(10000);
    figures.area = size;
    figures.yearType = m_year->currentIndex() + 1;
    figures.buyType = m_buy->currentIndex() + 1;
    figures.sellType = m_sell->currentIndex() + 1;
    const QStringList items = figures.itemTexts();
    for (int i = 0; i < 8; ++i)
        m_results[i]->setText(items.at(i));
    // The ninth label adds up the eight texts just shown.
    m_results[8]->setText(TaxFigures::totalText(items));
    return true;
}

void Tax_mainWidget::setHistoryValue(const QVariantMap &map)
{
    const QString type = map.value(QStringLiteral("housetype")).toString();
    for (int i = 0; i < 3; ++i) {
        if (type == QString::fromUtf8(kTypes[i]))
            m_houseTypeIndex = i;
    }
    applyHouseType();
    // Older records may hold the short exponent form; the field shows the
    // plain number it stands for.
    m_price->setText(ExactAmount::fromStored(map.value(QStringLiteral("price")).toString()).plainText());
    m_size->setText(ExactAmount::fromStored(map.value(QStringLiteral("size")).toString()).plainText());
    const std::pair<CustomComboBox *, const char *> choices[3] = {{m_year, "year"}, {m_buy, "buy"}, {m_sell, "sell"}};
    for (const auto &choice : choices) {
        const int at = choice.first->findText(map.value(QLatin1String(choice.second)).toString());
        // findText gives -1 for a text that is not an option; the box then keeps its present
        // choice.
        if (at >= 0)
            choice.first->setCurrentIndex(at);
    }
    // Reads the fields again, so it must come after they are all set.
    showResults();
}
