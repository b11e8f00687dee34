/*
 * Shows a field as a list of radio button rows and turns the chosen row into the values that the
 * contract prints. setData builds three lists in step, so that rows, buttons and inputs at index i
 * belong to option i of "all_choose_list"; getValue walks them by the same index and relies on
 * that order. An option is a plain button, a button with a text line (type 2) or one with a date
 * (type 5). Amounts counted in ten thousands are stored in yuan: setData divides them for display
 * and getValue multiplies them again.
 */
#include "econtract/EleMoreChooseWidget.h"
#include "core/JsonFields.h"

#include "econtract/CustomEleContractData_Model.h"
#include "econtract/EleDateViews.h"
#include "econtract/EleFieldFrame.h"
#include "econtract/EleTextViews.h"
#include "econtract/PrintCommonObject.h"
#include "core/GlobalHelpers.h"
#include "core/NumberText.h"
#include "widgets/controls/LiteralText.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

EleMoreChooseWidget::EleMoreChooseWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("EleMoreChooseWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(444, 205);
    auto *column = new QVBoxLayout(this);
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    label_title = new QLabel(QStringLiteral("TextLabel"), this);
    label_title->setObjectName(QStringLiteral("label_title"));
    label_title->setMaximumHeight(25);
    widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    verticalLayout_content = new QVBoxLayout(widget);
    verticalLayout_content->setObjectName(QStringLiteral("verticalLayout_content"));
    verticalLayout_content->setSpacing(5);
    // The options are indented by 15 pixels under the title. setData fills this layout, which is
    // empty until then.
    verticalLayout_content->setContentsMargins(15, 0, 0, 0);
    column->addWidget(label_title);
    column->addWidget(widget);
}

EleMoreChooseWidget::~EleMoreChooseWidget() = default;

void EleMoreChooseWidget::setData(const QVariantMap &map, bool edit)
{
    item = map;
    elefield::showCaption(label_title, item);
    const QVariantMap saved = CustomEleContractData_Model::jsonToMap(jsonfields::text(item.value(QStringLiteral("content"))));
    // A second fill replaces the rows of the first. A row holds its button
    // and its input (a plain option's input is the button itself), so the
    // rows alone are deleted.
    qDeleteAll(rows);
    // The lists hold plain pointers, which dangle once the rows are deleted, so all three are
    // emptied before anything reads them.
    rows.clear();
    buttons.clear();
    inputs.clear();

    const QVariantList options = jsonfields::list(item.value(QStringLiteral("all_choose_list")));
    for (const QVariant &element : options) {
        CustomEleContractData_Model::AddContent option = CustomEleContractData_Model::mapToAddContent(jsonfields::record(element));
        auto *row = new QWidget(this);
        rows << row;
        row->setMinimumHeight(40);
        auto *rowLayout = new QHBoxLayout(row);
        rowLayout->setSpacing(0);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        auto *button = new QRadioButton(row);
        setLiteralText(button, option.name);
        // With auto-exclusion off, a click on the checked button unchecks it before clicked is
        // sent. That is why chooseOnly checks the clicked button again.
        button->setAutoExclusive(false);
        connect(button, &QRadioButton::clicked, this, [this, button] { chooseOnly(button); });
        buttons << button;
        rowLayout->addWidget(button);
        // A plain option enters its own button as input. In getValue both casts then fail, and the
        // last branch handles it.
        QWidget *input = button;
        // The choice has no flag of its own in the saved content: the option whose key holds a
        // text is the chosen one. With no saved content all buttons start unchecked.
        button->setChecked(!jsonfields::text(saved.value(option.key)).isEmpty());
        option.content = jsonfields::text(saved.value(option.key));
        // An amount kept in yuan but typed in ten thousands is shown as typed,
        // so saving it again unchanged keeps the same amount.
        double yuan = 0;
        // A saved 1234567 yuan shows as 123.4567. Four decimals are just enough, since one yuan is
        // 0.0001 of ten thousand. A text that read refuses is shown as it was saved.
        if (option.type == 2 && option.unit == 10000 && numbertext::read(option.content, &yuan))
            option.content = plainDecimal(yuan / 10000.0, 4);
        if (option.type == 2) {
            auto *line = new EleLineEditView(this);
            line->hideTitle();
            line->setData(option.toMap());
            // Adding the view to the row's layout makes the row its parent, so it goes when the
            // next fill deletes the rows. The date view below is handled in the same way.
            rowLayout->addWidget(line);
            input = line;
        } else if (option.type == 5) {
            auto *date = new EleDateChooseView(this);
            date->hideTitle();
            date->setData(option.toMap(), edit);
            rowLayout->addWidget(date);
            input = date;
        }
        rowLayout->addStretch();
        inputs << input;
        verticalLayout_content->addWidget(row);
    }
    // Each option counts 45 pixels, its row of at least 40 and the spacing of 5: three options ask
    // for 135. Without options the minimum height stays as it was.
    if (!options.isEmpty())
        setMinimumHeight(45 * options.size());
}

void EleMoreChooseWidget::chooseOnly(QRadioButton *chosen)
{
    // The buttons sit in rows of their own, so the single choice is ours:
    // a click keeps (or makes) its button the chosen one.
    chosen->setChecked(true);
    // setChecked does not send clicked, so unchecking the others here does not lead back into this
    // method.
    for (QRadioButton *button : qAsConst(buttons)) {
        if (button != chosen)
            button->setChecked(false);
    }
}

QVariantMap EleMoreChooseWidget::getValue()
{
    const QString fieldKey = CustomEleContractData_Model::mapToAddContent(item).key;
    const QVariantList options = jsonfields::list(item.value(QStringLiteral("all_choose_list")));
    QVariantMap value;
    // Copies the chosen option's values to the field's own key. Options that are not chosen have
    // an empty value by now and are passed over, so they cannot overwrite the copy. With field key
    // F and a money option A, the values A, A_wan and A_word appear again as F, F_wan and F_word.
    auto copyToField = [&value, &fieldKey](const QString &optionKey, const QStringList &suffixes) {
        if (jsonfields::text(value.value(optionKey)).isEmpty() || fieldKey.isEmpty())
            return;
        value.insert(fieldKey, value.value(optionKey));
        for (const QString &suffix : suffixes)
            value.insert(fieldKey + suffix, value.value(optionKey + suffix));
    };
    QString refusedAmount;
    for (int i = 0; i < buttons.size(); ++i) {
        const bool checked = buttons.at(i)->isChecked();
        QWidget *input = inputs.value(i);
        if (auto *line = qobject_cast<EleLineEditView *>(input)) {
            const auto option = CustomEleContractData_Model::mapToAddContent(line->getData());
            QString typed = option.content;
            // A typed text that is no amount (no number, a negative one, more
            // yuan than fit) is an amount of 0, never "inf" yuan or made-up
            // digits; the money rule refuses the choice by its name.
            const double perUnit = option.unit == 10000 ? 10000 : 1;
            const bool refused = numbertext::refusedAmount(option.content, perUnit);
            // Only the chosen option can be reported; a bad amount left in another row does not
            // count.
            if (checked && option.money && refused)
                refusedAmount = option.name;
            if (option.unit == 10000) {
                double yuan = 0;
                if (!numbertext::readAmount(typed, &yuan, perUnit))
                    yuan = 0;
                // A typed 125 becomes "1250000". The fixed format without decimals matters,
                // because the default one would write this number as 1.25e+06.
                typed = QString::number(yuan, 'f', 0);
            }
            // An option that is not chosen still gets its key, with an empty text. The saved
            // object therefore names all options, and setData finds the chosen one by its text.
            value.insert(option.key, checked ? typed : QString());
            QStringList suffixes;
            // Both extra forms are made from the amount after its conversion to yuan, not from the
            // number in the input.
            if (option.money) {
                value.insert(option.key + QStringLiteral("_wan"), checked ? PrintCommonObject::yuanToWan(typed) : QString());
                value.insert(option.key + QStringLiteral("_word"),
                             checked ? PrintCommonObject::coreTranslateInteger(typed) : QString());
                suffixes << QStringLiteral("_wan") << QStringLiteral("_word");
            }
            copyToField(option.key, suffixes);
        } else if (auto *date = qobject_cast<EleDateChooseView *>(input)) {
            const auto option = CustomEleContractData_Model::mapToAddContent(date->getData());
            const QString picked = option.content;
            const QDate day = QDate::fromString(picked, QStringLiteral("yyyy-MM-dd"));
            // The printed form keeps leading zeros, so the fifth of March ends in 03月05日. A text
            // that is no valid day gives an empty printed form, while the key itself keeps the
            // text as picked.
            value.insert(option.key + QStringLiteral("_word"),
                         checked && day.isValid() ? day.toString(QStringLiteral("yyyy年MM月dd日")) : QString());
            value.insert(option.key, checked ? picked : QString());
            copyToField(option.key, {QStringLiteral("_word")});
        } else {
            // A button carries no option data, so the option is read again from the item at the
            // same index. Its value is its own name.
            const auto option = CustomEleContractData_Model::mapToAddContent(jsonfields::record(options.value(i)));
            value.insert(option.key, checked ? option.name : QString());
            copyToField(option.key, {});
        }
    }
    item.insert(QStringLiteral("content"), CustomEleContractData_Model::mapToJsonText(value));
    // The refusal goes into a copy, not into the kept item. Otherwise it would still be there on
    // the next call, after the amount had been corrected.
    QVariantMap result = item;
    if (!refusedAmount.isEmpty())
        result.insert(QStringLiteral("refused_amount"), refusedAmount);
    return result;
}
