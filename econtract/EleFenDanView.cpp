/*
 * A form field offers four ways to share the taxes, one of which asks for two amounts in a pop-up.
 * The answer lives in choice, partA and partB rather than in the combo box, whose text is replaced
 * by a summary once the amounts are known. Picking an entry sets choice and may open the pop-up;
 * its closeWidget signal brings the amounts to popupClosed, which stores them or falls back to the
 * first entry. setData and getData carry the same three values from and to the map.
 */
#include "econtract/EleFenDanView.h"

#include "econtract/CustomEleContractData_Model.h"
#include "econtract/EleFieldFrame.h"
#include "econtract/ElePartyViews.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/controls/CustomComboBox.h"
#include "core/JsonFields.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString splitShown(const QString &summary)
{
    return QStringLiteral("双方各自承担(%1)").arg(summary);
}

} // namespace

EleFenDanView::EleFenDanView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("EleFenDanView"));
    QHBoxLayout *row = elefield::buildFrame(this, 40);
    QLabel *title = elefield::addCaptionLabel(row);
    title->setText(QStringLiteral("税费分担:"));
    combo = new CustomComboBox(row->parentWidget());
    combo->setObjectName(QStringLiteral("comboBox"));
    combo->setStyleSheet(elefield::comboStyle());
    // The position of an entry is what gets saved as "index", and the code tests for 2 by number.
    // Reordering the entries or inserting one would change the meaning of saved contracts.
    combo->addItems({QStringLiteral("买方全部承担"), QStringLiteral("卖方全部承担"), QStringLiteral("双方共同承担"),
                     QStringLiteral("双方各自承担")});
    // setCurrentText can show a text that is not in the list, such as the summary, only in an
    // editable combo box.
    combo->makeComboEditable();
    combo->setComboItemHeight(40);
    row->addWidget(combo);
    // activated comes only from the user, so setData can set the combo box without opening the
    // pop-up. It also comes when the current entry is picked again, which lets the user enter the
    // amounts anew.
    connect(combo, QOverload<int>::of(&QComboBox::activated), this, &EleFenDanView::comboboxIndex);
}

void EleFenDanView::setData(const QVariantMap &map)
{
    item = map;
    const QString content = jsonfields::text(item.value(QStringLiteral("content")));
    if (content.isEmpty())
        return;
    const QVariantMap saved = CustomEleContractData_Model::jsonToMap(content);
    if (saved.isEmpty())
        return;
    choice = jsonfields::number(saved.value(QStringLiteral("index")));
    if (choice == 2) {
        partA = jsonfields::text(saved.value(QStringLiteral("part_a")));
        partB = jsonfields::text(saved.value(QStringLiteral("part_b")));
        combo->setCurrentText(splitShown(EleFenDanRateFillWidget::summary(partA, partB)));
    } else {
        // An index outside the list shows no entry, yet choice keeps it: a saved 7 selects -1 here
        // and getData still returns 7.
        combo->setCurrentIndex(choice >= 0 && choice < combo->count() ? choice : -1);
    }
}

QVariantMap EleFenDanView::getData()
{
    // choice is used because the combo box's current index does not follow a text set from outside
    // the list.
    QVariantMap value{{QStringLiteral("index"), choice}};
    // Amounts from an earlier split stay in the members but are not saved under another choice.
    if (choice == 2) {
        value.insert(QStringLiteral("part_a"), partA);
        value.insert(QStringLiteral("part_b"), partB);
    }
    item.insert(QStringLiteral("content"), CustomEleContractData_Model::mapToJsonText(value));
    return item;
}

void EleFenDanView::comboboxIndex(int index)
{
    // Set before the pop-up is answered; popupClosed takes it back to 0 if no amount is given.
    choice = index;
    if (index != 2)
        return;
    auto *frame = new CommonAddWidget(this, true);
    frame->resize(372, 162);
    frame->hideHeadWidget();
    frame->showWidget(QString(), nullptr, QColor(0, 0, 0, 30), 1, true);
    auto *page = new EleFenDanRateFillWidget(this);
    frame->insertContent(0, page);
    frame->show();
    // The signal carries only the texts, so the lambda adds the frame that popupClosed has to
    // close.
    connect(page, &EleFenDanRateFillWidget::closeWidget, this,
            [this, frame](const QString &seller, const QString &buyer, const QString &summary) {
                popupClosed(frame, seller, buyer, summary);
            });
}

void EleFenDanView::popupClosed(CommonAddWidget *frame, const QString &seller, const QString &buyer,
                                const QString &summary)
{
    // Cancelling and saving two empty inputs arrive here alike, and both mean the first entry. One
    // filled side is enough for a split: "100" and an empty buyer are kept as they are.
    if (seller.isEmpty() && buyer.isEmpty()) {
        combo->setCurrentIndex(0);
        combo->setCurrentText(combo->itemText(0));
        choice = 0;
    } else {
        partA = seller;
        partB = buyer;
        combo->setCurrentText(splitShown(summary));
    }
    frame->closeWidget();
}

EleFenDanRateFillWidget::EleFenDanRateFillWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("EleFenDanRateFillWidget"));
    setStyleSheet(QStringLiteral("background-color: white;"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *upper = new QWidget(this);
    auto *lines = new QVBoxLayout(upper);
    lines->setContentsMargins(0, 10, 0, 10);
    lines->setSpacing(10);
    auto addLine = [upper, lines](const QString &labelName, const QString &labelText, const QString &name) {
        auto *line = new QHBoxLayout;
        line->setContentsMargins(5, 1, 10, 1);
        line->setSpacing(5);
        auto *label = new QLabel(labelText, upper);
        label->setObjectName(labelName);
        label->setFixedWidth(100);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setStyleSheet(QStringLiteral("font: 14px \"微软雅黑\";"));
        auto *edit = new QLineEdit(upper);
        edit->setObjectName(name);
        edit->setPlaceholderText(QStringLiteral("请输入费用或约定文字 "));
        edit->setStyleSheet(QStringLiteral("border:1px solid rgb(221,221,221);font: 14px \"微软雅黑\";"));
        edit->setMinimumHeight(30);
        line->addWidget(label);
        line->addWidget(edit);
        lines->addLayout(line);
        return edit;
    };
    // Seller first, buyer second: the signal's arguments, partA and partB, and the saved part_a
    // and part_b follow this order, so swapping it in one place would exchange the shares.
    lineEdit_1 = addLine(QStringLiteral("titleLabel_1"), QStringLiteral("卖方承担(元)："), QStringLiteral("lineEdit_1"));
    lineEdit_2 = addLine(QStringLiteral("titleLabel_2"), QStringLiteral("买方承担(元)："), QStringLiteral("lineEdit_2"));
    column->addWidget(upper);
    QPushButton *cancel = nullptr;
    QPushButton *save = nullptr;
    column->addWidget(elefield::popupButtonBar(this, &cancel, &save));
    connect(cancel, &QPushButton::clicked, this, [this] { emit closeWidget(QString(), QString(), QString()); });
    connect(save, &QPushButton::clicked, this, [this] {
        const QString seller = lineEdit_1->text();
        const QString buyer = lineEdit_2->text();
        emit closeWidget(seller, buyer, summary(seller, buyer));
    });
}

// The arg call with two texts fills both places in one pass, so a "%2" typed by the user stays as
// typed. "100" and "200" give "卖方100(元),买方200(元)".
QString EleFenDanRateFillWidget::summary(const QString &seller, const QString &buyer)
{
    return QStringLiteral("卖方%1(元),买方%2(元)").arg(seller, buyer);
}
