/*
 * Shows a field's comma-separated options as a drop-down or as radio buttons, and a yes/no field
 * as a check box. Each view keeps the map given to setData, restores its state from content, and
 * puts the new content into that same map in getData. The drop-down stores a JSON object so that a
 * value typed by the user can be told from a listed option; the other two store plain text. The
 * options are split afresh from the map at each use, so they always follow the item last set.
 */
#include "econtract/EleChoiceViews.h"

#include "econtract/CustomEleContractData_Model.h"
#include "econtract/EleFieldFrame.h"
#include "widgets/tags/AddNewTagWidget.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/controls/LiteralText.h"
#include "core/JsonFields.h"
#include "core/FieldRules.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpacerItem>

namespace elefield {

// Splitting an empty string still gives one empty part, so the result is never empty and callers
// may use first() and last() without a check.
QStringList options(const QVariantMap &item)
{
    return jsonfields::text(item.value(QStringLiteral("datalist"))).split(QLatin1Char(','));
}

} // namespace elefield

EleComboboxView::EleComboboxView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("EleComboboxView"));
    setWindowTitle(QStringLiteral("Form"));
    resize(400, 40);
    QHBoxLayout *row = elefield::buildFrame(this, 40);
    titleLabel = elefield::addCaptionLabel(row, QString());
    combo = new CustomComboBox(row->parentWidget());
    combo->setObjectName(QStringLiteral("comboBox"));
    combo->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    combo->setStyleSheet(elefield::comboStyle());
    row->addWidget(combo);
    connect(combo, QOverload<int>::of(&QComboBox::activated), this, &EleComboboxView::comboboxClick);
}

// The list is filled before the stored value is applied, because clear() would drop it. With no
// content the first option stays current.
void EleComboboxView::setData(const QVariantMap &map)
{
    item = map;
    elefield::showCaption(titleLabel, item);
    const QStringList options = elefield::options(item);
    combo->clear();
    combo->addItems(options);
    combo->makeComboEditable();
    combo->setComboItemHeight(40);
    const QString content = jsonfields::text(item.value(QStringLiteral("content")));
    if (content.isEmpty())
        return;
    const QVariantMap saved = CustomEleContractData_Model::jsonToMap(content);
    const QString extra = jsonfields::text(saved.value(QStringLiteral("extra_add")));
    const QString normal = jsonfields::text(saved.value(QStringLiteral("normal")));
    if (!extra.isEmpty())
        combo->setCurrentText(extra);
    else if (normal.isEmpty())
        combo->setCurrentText(options.first());
    else
        combo->setCurrentText(normal);
}

// Opens the entry popup only when last_add is set and the last option was picked. With the options
// "A,B,C" the size is 3, so index 2 passes and 0 or 1 does not.
void EleComboboxView::comboboxClick(int index)
{
    if (item.isEmpty() || index < 0)
        return;
    if (!jsonfields::flag(item.value(QStringLiteral("last_add"))) || index + 1 != elefield::options(item).size())
        return;
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(240, 130);
    popup->showWidget(QStringLiteral("添加额外的") + jsonfields::text(item.value(QStringLiteral("name"))), nullptr,
                      QColor(0, 0, 0, 30), 1, true);
    auto *page = new AddNewTagWidget(this);
    popup->insertContent(0, page);
    popup->show();
    // popup is the connection's context object, so the handler is dropped when the popup is
    // destroyed and can't run with a dead pointer to it.
    connect(page, &AddNewTagWidget::sureClick, popup, [this, page, popup] {
        const QString text = page->getText();
        // Blank text leaves the popup open, so the user can correct it, and the drop-down
        // unchanged.
        if (fieldrules::isBlank(text)) {
            warnAt(page, QStringLiteral("请填写内容"));
            return;
        }
        // Shows the text without adding it to the options, which is how getData later recognises
        // it as the user's own.
        combo->setCurrentText(text);
        popup->closeWidget();
    });
}

// With the options "A,B,C", choosing B gives normal and choose_fill "B". A typed "X" gives
// extra_add and choose_fill "X" and normal "C".
QVariantMap EleComboboxView::getData()
{
    const QStringList options = elefield::options(item);
    QString text = combo->currentText();
    QVariantMap value;
    if (options.contains(text)) {
        // These two entries are prompts, not values, so both normal and choose_fill are stored
        // empty for them.
        if (text == QStringLiteral("取消选择") || text == QStringLiteral("请选择"))
            text.clear();
        value.insert(QStringLiteral("normal"), text);
    } else {
        value.insert(QStringLiteral("extra_add"), text);
        value.insert(QStringLiteral("normal"), options.last());
    }
    value.insert(QStringLiteral("choose_fill"), text);
    item.insert(QStringLiteral("content"), CustomEleContractData_Model::mapToJsonText(value));
    return item;
}

EleCheckOnlyView::EleCheckOnlyView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("EleCheckOnlyView"));
    setWindowTitle(QStringLiteral("Form"));
    resize(400, 40);
    QHBoxLayout *row = elefield::buildFrame(this, 40);
    check = new QCheckBox(row->parentWidget());
    check->setObjectName(QStringLiteral("checkBox"));
    check->setMaximumWidth(20);
    check->setStyleSheet(elefield::checkBoxStyle());
    label = new QLabel(QStringLiteral("TextLabel"), row->parentWidget());
    label->setObjectName(QStringLiteral("label"));
    label->setWordWrap(true);
    // Plain text keeps markup characters in an item's name from being rendered as rich text.
    label->setTextFormat(Qt::PlainText);
    row->addWidget(check);
    row->addWidget(label);
}

void EleCheckOnlyView::setData(const QVariantMap &map)
{
    item = map;
    label->setText(jsonfields::text(item.value(QStringLiteral("name"))));
    // Any non-empty content checks the box; it is not compared with the name, so a field stays
    // checked after its name has changed.
    check->setChecked(!jsonfields::text(item.value(QStringLiteral("content"))).isEmpty());
}

QVariantMap EleCheckOnlyView::getData()
{
    item.insert(QStringLiteral("content"), check->isChecked() ? label->text() : QString());
    return item;
}

EleRadiusChooseView::EleRadiusChooseView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("EleRadiusChooseView"));
    setWindowTitle(QStringLiteral("Form"));
    resize(741, 35);
    setMinimumHeight(35);
    setMaximumHeight(35);
    auto *grid = new QHBoxLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    auto *inner = new QWidget(this);
    inner->setObjectName(QStringLiteral("widget"));
    inner->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 255);\nfont: 14px \"微软雅黑\";"));
    grid->addWidget(inner);
    auto *row = new QHBoxLayout(inner);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(10);
    row->setContentsMargins(5, 0, 5, 0);
    label = new QLabel(QStringLiteral("标题"), inner);
    label->setObjectName(QStringLiteral("label"));
    label->setMinimumWidth(300);
    label->setAlignment(Qt::AlignCenter);
    widget_radius = new QWidget(inner);
    widget_radius->setObjectName(QStringLiteral("widget_radius"));
    widget_radius->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    horizontalLayout_radius = new QHBoxLayout(widget_radius);
    horizontalLayout_radius->setObjectName(QStringLiteral("horizontalLayout_radius"));
    horizontalLayout_radius->setSpacing(10);
    horizontalLayout_radius->setContentsMargins(0, 0, 0, 0);
    // This expanding spacer stays the last item of the layout and pushes the buttons to the left;
    // setData relies on its position.
    horizontalLayout_radius->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    row->addWidget(label);
    row->addWidget(widget_radius);
}

void EleRadiusChooseView::setData(const QVariantMap &map)
{
    item = map;
    elefield::showCaption(label, item);
    const QStringList options = elefield::options(item);
    for (const QString &option : options) {
        // A button reads "&" as its shortcut mark: doubled, it shows as typed.
        auto *button = new QRadioButton(widget_radius);
        setLiteralText(button, option);
        // count() - 1 is the spacer's place, so each button lands just before it and the options
        // keep their order: the first goes in at 0, the second at 1.
        horizontalLayout_radius->insertWidget(horizontalLayout_radius->count() - 1, button);
        radios << button;
    }
    const QString content = jsonfields::text(item.value(QStringLiteral("content")));
    if (content.isEmpty())
        return;
    for (QRadioButton *button : qAsConst(radios)) {
        // Compared through shownText, since the button's own text has its "&" doubled. Content
        // that matches no option leaves all buttons unchecked.
        if (shownText(button->text()) == content) {
            button->setChecked(true);
            break;
        }
    }
}

// The buttons share one parent, so Qt lets only one be checked and the loop may stop at the first.
// With none checked, content becomes empty.
QVariantMap EleRadiusChooseView::getData()
{
    QString value;
    for (QRadioButton *button : qAsConst(radios)) {
        if (button->isChecked()) {
            value = shownText(button->text());
            break;
        }
    }
    item.insert(QStringLiteral("content"), value);
    return item;
}
