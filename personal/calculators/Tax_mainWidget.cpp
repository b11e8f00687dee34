#include "Tax_mainWidget.h"

#include "CalculatorKit.h"
#include "TaxFigures.h"

#include "storage/TaxMessage_DataSqlTable.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/kit/AlertWidget.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const char *const kTypes[3] = {"住宅", "商业", "房改房"};

} // namespace

Tax_mainWidget::Tax_mainWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Tax_mainWidget"));
    QWidget *left = nullptr;
    QWidget *right = nullptr;
    calc::splitPanels(this, &left, &right);
    auto *form = new QVBoxLayout(left);
    form->setContentsMargins(30, 20, 30, 20);
    form->setSpacing(18);
    auto *title = new QLabel(QStringLiteral("税费计算器"), left);
    title->setStyleSheet(QStringLiteral("font:bold 23px;"));
    form->addWidget(title);
    auto *grid = new QGridLayout;
    grid->setVerticalSpacing(18);
    auto caption = [left](const char *text) {
        auto *label = new QLabel(QString::fromUtf8(text), left);
        label->setFixedWidth(100);
        return label;
    };
    auto *typeRow = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        m_types[i] = new QCheckBox(QString::fromUtf8(kTypes[i]), left);
        m_types[i]->setObjectName(QStringLiteral("checkBox_%1").arg(i + 1));
        m_types[i]->setCursor(Qt::PointingHandCursor);
        m_types[i]->setStyleSheet(QStringLiteral(
            "QCheckBox::indicator{width:20px;height:20px;}"
            "QCheckBox::indicator:unchecked{image:url(:/res/icon_tag_unchecked.png);}"
            "QCheckBox::indicator:checked{image:url(:/res/icon_tag_checked.png);}"));
        typeRow->addWidget(m_types[i]);
    }
    typeRow->addStretch();
    m_types[0]->setChecked(true);
    grid->addWidget(caption("房屋类型："), 0, 0);
    grid->addLayout(typeRow, 0, 1);
    m_price = new QLineEdit;
    m_price->setObjectName(QStringLiteral("priceEdit"));
    m_price->setPlaceholderText(QStringLiteral("请输入地税核价"));
    m_size = new QLineEdit;
    m_size->setObjectName(QStringLiteral("houseSizeEdit"));
    m_size->setPlaceholderText(QStringLiteral("请输入房屋面积"));
    calc::installNumberValidator(m_price);
    calc::installNumberValidator(m_size);
    grid->addWidget(caption("地税核价："), 1, 0);
    grid->addWidget(calc::unitBox(m_price, QStringLiteral("万"), left), 1, 1);
    grid->addWidget(caption("房屋面积："), 2, 0);
    grid->addWidget(calc::unitBox(m_size, QStringLiteral("m²"), left), 2, 1);
    m_year = new CustomComboBox(left);
    m_year->setObjectName(QStringLiteral("comboBox_1"));
    m_buy = new CustomComboBox(left);
    m_buy->setObjectName(QStringLiteral("comboBox_2"));
    m_sell = new CustomComboBox(left);
    m_sell->setObjectName(QStringLiteral("comboBox_3"));
    calc::fillChoice(m_year, {QStringLiteral("2年内"), QStringLiteral("2-5年(不含5年)"), QStringLiteral("5年及以上")});
    calc::fillChoice(m_buy, {QStringLiteral("首套房"), QStringLiteral("二套房"), QStringLiteral("三套房及以上")});
    calc::fillChoice(m_sell, {QStringLiteral("唯一住房"), QStringLiteral("非唯一住房")});
    int line = 3;
    for (auto pair : {std::make_pair("产证年限：", m_year), std::make_pair("购房性质：", m_buy),
                      std::make_pair("卖方性质：", m_sell)}) {
        pair.second->setStyleSheet(calc::choiceStyle());
        pair.second->setMinimumHeight(35);
        grid->addWidget(caption(pair.first), line, 0);
        grid->addWidget(pair.second, line, 1);
        ++line;
    }
    form->addLayout(grid);
    QPushButton *start = calc::makeCalculateButton(left);
    form->addWidget(start, 0, Qt::AlignHCenter);
    form->addStretch();

    auto *column = new QVBoxLayout(right);
    column->setContentsMargins(40, 20, 40, 20);
    auto *head = new QLabel(QStringLiteral("计算结果："), right);
    head->setStyleSheet(QStringLiteral("font:bold 16px;"));
    column->addWidget(head);
    auto *results = new QGridLayout;
    results->setVerticalSpacing(12);
    const char *const rows[9] = {"契税：", "个税：", "营业税：", "增值税：", "土地收益金：",
                                 "手续费：", "登记税：", "印花税：", "总计："};
    for (int i = 0; i < 9; ++i) {
        results->addWidget(new QLabel(QString::fromUtf8(rows[i]), right), i, 0);
        m_results[i] = new QLabel(QStringLiteral("0"), right);
        m_results[i]->setObjectName(QStringLiteral("result_%1").arg(i + 1));
        m_results[i]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        results->addWidget(m_results[i], i, 1);
        results->addWidget(new QLabel(QStringLiteral("元"), right), i, 2);
    }
    results->setColumnStretch(1, 1);
    column->addLayout(results);
    auto *noteRow = new QHBoxLayout;
    auto *note = new QLabel(QStringLiteral("计算结果仅适用于合肥地区，查看如何计算"), right);
    note->setTextFormat(Qt::PlainText);
    note->setStyleSheet(QStringLiteral("color:rgb(181, 181, 181);"));
    auto *question = new QPushButton(right);
    question->setObjectName(QStringLiteral("questioPushButton"));
    question->setFixedSize(20, 20);
    question->setFlat(true);
    question->setIcon(QIcon(QStringLiteral(":/res/icon_question.png")));
    question->setToolTip(QStringLiteral("暂只支持合肥地区！"));
    auto *mend = new QPushButton(QStringLiteral(">纠错有礼"), right);
    mend->setObjectName(QStringLiteral("pushButton_2"));
    mend->setFlat(true);
    mend->setStyleSheet(QStringLiteral("color:rgb(12, 145, 235);border:none;"));
    noteRow->addWidget(note);
    noteRow->addWidget(question);
    noteRow->addStretch();
    noteRow->addWidget(mend);
    column->addLayout(noteRow);
    column->addStretch();

    for (int i = 0; i < 3; ++i) {
        connect(m_types[i], &QCheckBox::toggled, this, [this, i](bool checked) {
            if (checked)
                m_houseTypeIndex = i;
            applyHouseType();
        });
    }
    connect(start, &QPushButton::clicked, this, &Tax_mainWidget::calculateClick);
}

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
        showWarning(QStringLiteral("请输入地税核价"));
        return;
    }
    if (size.isZero()) {
        showWarning(QStringLiteral("请输入房屋面积"));
        return;
    }
    TaxMessage_DataSqlTable().insertTax({QString::fromUtf8(kTypes[m_houseTypeIndex]), price.plainText(),
                                         size.plainText(), m_year->currentText(), m_buy->currentText(),
                                         m_sell->currentText(), calc::nowStamp()});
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
    figures.price = price * ExactAmount(10000);
    figures.area = size;
    figures.yearType = m_year->currentIndex() + 1;
    figures.buyType = m_buy->currentIndex() + 1;
    figures.sellType = m_sell->currentIndex() + 1;
    const QStringList items = figures.itemTexts();
    for (int i = 0; i < 8; ++i)
        m_results[i]->setText(items.at(i));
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
        if (at >= 0)
            choice.first->setCurrentIndex(at);
    }
    showResults();
}
