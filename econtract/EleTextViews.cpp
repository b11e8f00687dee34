/*
 * Implements two text field views, one for a single line and one for several. In both, setData
 * stores the field's record and shows its caption, placeholder and content; getData writes the
 * current text into that record under content and returns it, so the record's other keys come back
 * only if setData ran first.
 */
#include "econtract/EleTextViews.h"

#include "econtract/EleFieldFrame.h"
#include "core/JsonFields.h"
#include "widgets/controls/KeptText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTextEdit>

EleLineEditView::EleLineEditView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("EleLineEditView"));
    setWindowTitle(QStringLiteral("Form"));
    resize(348, 40);
    QHBoxLayout *row = elefield::buildFrame(this, 40);
    titleLabel = elefield::addCaptionLabel(row);
    titleLabel->setWordWrap(true);
    lineEdit = new QLineEdit(row->parentWidget());
    lineEdit->setObjectName(QStringLiteral("lineEdit"));
    lineEdit->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    lineEdit->setStyleSheet(elefield::inputStyle());
    row->addWidget(lineEdit);
    // With a validator on the input, QLineEdit emits returnPressed only while the text is
    // acceptable, so enterClick stays silent for unfinished input.
    connect(lineEdit, &QLineEdit::returnPressed, this, &EleLineEditView::enterClick);
}

void EleLineEditView::setData(const QVariantMap &map)
{
    item = map;
    elefield::showCaption(titleLabel, item);
    lineEdit->setPlaceholderText(jsonfields::text(item.value(QStringLiteral("placehoder"))));
    elefield::applyInputRule(lineEdit, jsonfields::text(item.value(QStringLiteral("input"))));
    const QString content = jsonfields::text(item.value(QStringLiteral("content")));
    // Empty content leaves the present text in place. setText does not enforce a validator, so a
    // saved value that breaks the input rule is still shown.
    if (!content.isEmpty())
        lineEdit->setText(content);
}

QVariantMap EleLineEditView::getData()
{
    item.insert(QStringLiteral("content"), lineEdit->text());
    return item;
}

void EleLineEditView::focusInput()
{
    // Unlike focus by Tab, this reason does not select the whole text.
    lineEdit->setFocus(Qt::OtherFocusReason);
}

void EleLineEditView::hideTitle()
{
    titleLabel->hide();
}

void EleLineEditView::setEditable(bool editable)
{
    // Read-only blocks the user's changes only; setData can still fill the line and getData still
    // returns its text.
    lineEdit->setReadOnly(!editable);
}

EleTextEditView::EleTextEditView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("EleTextEditView"));
    setWindowTitle(QStringLiteral("Form"));
    resize(400, 120);
    QHBoxLayout *row = elefield::buildFrame(this, 120);
    titleLabel = elefield::addCaptionLabel(row);
    textEdit = new QTextEdit(row->parentWidget());
    textEdit->setObjectName(QStringLiteral("textEdit"));
    // What is typed is what is printed: no pasted formatting, no markup.
    textEdit->setAcceptRichText(false);
    textEdit->setStyleSheet(QStringLiteral(
        "QTextEdit{border:1px solid rgb(221,221,221);}"
        "QScrollBar:vertical{width:4px;background:white;border:0px;border-radius:2px;}"
        "QScrollBar::handle:vertical{background:rgb(181, 181, 181);min-height:20px;border-radius:2px;}"
        "QScrollBar::add-line:vertical,QScrollBar::sub-line:vertical{height:0px;}"));
    row->addWidget(textEdit);
}

void EleTextEditView::setData(const QVariantMap &map)
{
    item = map;
    elefield::showCaption(titleLabel, item);
    textEdit->setPlaceholderText(jsonfields::text(item.value(QStringLiteral("placehoder"))));
    const QString content = jsonfields::text(item.value(QStringLiteral("content")));
    // setAcceptRichText governs only what the user enters or pastes, so stored text goes in
    // through keepText. getData reads it with keptText, and the two have to stay a pair.
    if (!content.isEmpty())
        keepText(textEdit, content);
}

QVariantMap EleTextEditView::getData()
{
    item.insert(QStringLiteral("content"), keptText(textEdit));
    return item;
}
