/*
 * Edits one contract field that is a drop-down whose options may each bring one extra typed value.
 * setData splits the option list and restores the saved choice; a pick by the user runs
 * comboboxIndex, which opens the pop-up when the option names a sub-field and takes the typed
 * value back through closeWidget. Both paths put that value into the sub-field's own map inside
 * item, and getData builds the content JSON from there, so item, optionList and chosen have to
 * agree. Before setData the option list is empty and getData returns a content without a value.
 */
#include "econtract/EleComboboxAndWindowsView.h"

#include "econtract/CustomEleContractData_Model.h"
#include "econtract/EleFieldFrame.h"
#include "econtract/ElePartyViews.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/keyboard/ReturnPresses.h"
#include "core/JsonFields.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// Parts an option's label from the key of its sub-field: "A<son>k" splits into A and k, a plain
// "A" gives one part, and the number of parts is how the code tells the two apart.
const QString kSon = QStringLiteral("<son>");

} // namespace

EleComboboxAndWindowsView::EleComboboxAndWindowsView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("EleComboboxAndWindowsView"));
    resize(400, 40);
    QHBoxLayout *row = elefield::buildFrame(this, 40);
    titleLabel = elefield::addCaptionLabel(row);
    combo = new CustomComboBox(row->parentWidget());
    combo->setObjectName(QStringLiteral("comboBox"));
    combo->setStyleSheet(elefield::comboStyle());
    row->addWidget(combo);
    // activated fires on a user's pick only, so the texts setData puts into the box do not open
    // the pop-up.
    connect(combo, QOverload<int>::of(&QComboBox::activated), this, &EleComboboxAndWindowsView::comboboxIndex);
}

void EleComboboxAndWindowsView::setData(const QVariantMap &map)
{
    item = map;
    elefield::showCaption(titleLabel, item);
    // Splitting an empty text still gives one empty entry, so the list has an option 0 for chosen
    // to fall back on.
    optionList = jsonfields::text(item.value(QStringLiteral("datalist"))).split(QLatin1Char(','));
    QStringList shown;
    for (const QString &option : qAsConst(optionList))
        shown << option.split(kSon).first();
    combo->addItems(shown);
    combo->makeComboEditable();
    combo->setComboItemHeight(40);
    const QString content = jsonfields::text(item.value(QStringLiteral("content")));
    if (content.isEmpty())
        return;
    const QVariantMap saved = CustomEleContractData_Model::jsonToMap(content);
    const QString value = jsonfields::text(saved.value(QStringLiteral("value")));
    const QString sonKey = jsonfields::text(saved.value(QStringLiteral("son_key")));
    const QString sonValue = jsonfields::text(saved.value(QStringLiteral("son_value")));
    // With options A,B a stored B gives 1; a stored C gives -1, which becomes 0 and could no
    // longer be told from a real A.
    chosen = qMax(0, shown.indexOf(value));
    // Shown as stored; read back as the first option it would be saved as a
    // choice nobody made.
    if (!value.isEmpty() && !shown.contains(value))
        storedElsewhere = content;
    const QStringList parts = optionList.at(chosen).split(kSon);
    // content is where the typed value was saved; it goes back into the sub-field's map because
    // getData reads it from there.
    if (parts.size() == 2) {
        QVariantMap subMap = jsonfields::record(item.value(parts.at(1)));
        subMap.insert(QStringLiteral("content"), sonValue);
        item.insert(parts.at(1), subMap);
    }
    // The box is editable, so it can show a text that is no list entry: value A, sub-value 5 and a
    // show_txt of "<value>元" read A(5元).
    if (sonKey.isEmpty())
        combo->setCurrentText(value);
    else
        combo->setCurrentText(value + QLatin1Char('(')
                              + EleComboboxWindowsWidget::filledShowText(jsonfields::record(item.value(sonKey)), sonValue)
                              + QLatin1Char(')'));
}

void EleComboboxAndWindowsView::comboboxIndex(int index)
{
    if (index < 0 || index >= optionList.size())
        return;
    // Set before the pop-up is answered: getData called meanwhile gives the new option with the
    // sub-value stored last.
    chosen = index;
    storedElsewhere.clear();
    const QStringList parts = optionList.at(index).split(kSon);
    if (parts.size() != 2)
        return;
    const QString key = parts.at(1);
    const QString display = parts.at(0);
    currentSub = jsonfields::record(item.value(key));
    // A key without a map in item opens no pop-up; the option stays chosen with an empty
    // son_value.
    if (currentSub.isEmpty())
        return;
    auto *frame = new CommonAddWidget(this, true);
    frame->resize(372, 112);
    frame->hideHeadWidget();
    frame->showWidget(QString(), nullptr, QColor(0, 0, 0, 30), 1, true);
    auto *page = new EleComboboxWindowsWidget(this);
    page->setData(currentSub);
    frame->insertContent(0, page);
    frame->show();
    // key and display are copied because the answer comes after this method has returned.
    connect(page, &EleComboboxWindowsWidget::closeWidget, this,
            [this, frame, key, display](const QString &value, const QString &text) {
                frame->closeWidget();
                // Empty comes from a cancel and also from saving an empty line; either way the
                // first option is chosen, not the one that stood before.
                if (value.isEmpty()) {
                    combo->setCurrentIndex(0);
                    combo->setCurrentText(combo->itemText(0));
                    chosen = 0;
                    return;
                }
                currentSub.insert(QStringLiteral("content"), value);
                item.insert(key, currentSub);
                combo->setCurrentText(display + QLatin1Char('(') + text + QLatin1Char(')'));
            });
}

// Writes the choice into item as content and returns the whole map. Option "A<son>k" with 5 typed
// gives value A, son_key k and son_value 5; a plain option gives value alone.
QVariantMap EleComboboxAndWindowsView::getData()
{
    if (!storedElsewhere.isEmpty()) {
        item.insert(QStringLiteral("content"), storedElsewhere);
        return item;
    }
    QVariantMap value;
    if (chosen >= 0 && chosen < optionList.size()) {
        const QStringList parts = optionList.at(chosen).split(kSon);
        value.insert(QStringLiteral("value"), parts.first());
        if (parts.size() == 2) {
            value.insert(QStringLiteral("son_value"), jsonfields::text(jsonfields::record(item.value(parts.at(1))).value(QStringLiteral("content"))));
            value.insert(QStringLiteral("son_key"), parts.at(1));
        }
    }
    item.insert(QStringLiteral("content"), CustomEleContractData_Model::mapToJsonText(value));
    return item;
}

EleComboboxWindowsWidget::EleComboboxWindowsWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("EleComboboxWindowsWidget"));
    resize(360, 100);
    setStyleSheet(QStringLiteral("background-color: white;"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *top = new QWidget(this);
    auto *outer = new QHBoxLayout(top);
    outer->setContentsMargins(10, 10, 10, 10);
    auto *row = new QHBoxLayout;
    row->setSpacing(5);
    row->setContentsMargins(5, 1, 10, 1);
    titleLabel = new QLabel(top);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    titleLabel->setFixedWidth(100);
    titleLabel->setWordWrap(true);
    titleLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lineEdit = new QLineEdit(top);
    lineEdit->setObjectName(QStringLiteral("lineEdit"));
    lineEdit->setStyleSheet(QStringLiteral("border:1px solid rgb(221,221,221);"));
    lineEdit->setMinimumHeight(30);
    row->addWidget(titleLabel);
    row->addWidget(lineEdit);
    outer->addLayout(row);
    column->addWidget(top);
    QPushButton *cancel = nullptr;
    QPushButton *save = nullptr;
    column->addWidget(elefield::popupButtonBar(this, &cancel, &save));
    connect(cancel, &QPushButton::clicked, this, [this] { emit closeWidget(QString(), QString()); });
    // One signal serves both buttons: cancel sends two empty texts, save the typed text and its
    // form for the box.
    connect(save, &QPushButton::clicked, this, [this] { emit closeWidget(lineEdit->text(), showText()); });
    // A small pop-up of one field: Return there saves it, as 保存 does.
    pressOnReturn(lineEdit, save);
}

void EleComboboxWindowsWidget::setData(const QVariantMap &map)
{
    sub = map;
    elefield::showCaption(titleLabel, sub);
    lineEdit->setPlaceholderText(jsonfields::text(sub.value(QStringLiteral("placehoder"))));
    elefield::applyInputRule(lineEdit, jsonfields::text(sub.value(QStringLiteral("input"))));
}

QString EleComboboxWindowsWidget::showText() const
{
    return filledShowText(sub, lineEdit->text());
}

// Split and join put value in as it is, so a value that itself holds "<value>" is not filled
// again. A show_txt without the placeholder comes back unchanged.
QString EleComboboxWindowsWidget::filledShowText(const QVariantMap &sub, const QString &value)
{
    return jsonfields::text(sub.value(QStringLiteral("show_txt"))).split(QStringLiteral("<value>")).join(value);
}
