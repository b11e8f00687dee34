#pragma once

#include <QList>
#include <QVariantMap>
#include <QWidget>

class QLabel;
class QRadioButton;
class QVBoxLayout;

// Field kind 19: one row per option, exactly one chosen; an option may carry
// a text or date input whose content becomes its value. content is a JSON
// object of print keys: every option's key (and "_wan"/"_word" forms for
// money and date options), and the field's own key copied from the chosen one.
class EleMoreChooseWidget : public QWidget
{
    Q_OBJECT
public:
    explicit EleMoreChooseWidget(QWidget *parent = nullptr);
    ~EleMoreChooseWidget() override;

    void setData(const QVariantMap &item, bool edit);
    QVariantMap getValue();
    // The field view protocol's name for getValue().
    QVariantMap getData() { return getValue(); }

    QList<QRadioButton *> optionButtons() const { return buttons; }
    QList<QWidget *> optionInputs() const { return inputs; }

private:
    void chooseOnly(QRadioButton *chosen);

    QVariantMap item;
    QLabel *label_title = nullptr;
    QWidget *widget = nullptr;
    QVBoxLayout *verticalLayout_content = nullptr;
    QList<QWidget *> rows;
    QList<QRadioButton *> buttons;
    QList<QWidget *> inputs;
};
