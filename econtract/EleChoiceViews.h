#pragma once

#include <QList>
#include <QVariantMap>
#include <QWidget>

class CustomComboBox;
class QCheckBox;
class QHBoxLayout;
class QLabel;
class QRadioButton;

// Field kind 3: a drop-down over the item's options; with last_add the last
// option asks for a value of the user's own. content is the JSON object
// {choose_fill, normal[, extra_add]}.
class EleComboboxView : public QWidget
{
    Q_OBJECT
public:
    explicit EleComboboxView(QWidget *parent = nullptr);

    void setData(const QVariantMap &item);
    QVariantMap getData();

    CustomComboBox *comboBox() const { return combo; }

public slots:
    void comboboxClick(int index);

private:
    QVariantMap item;
    QLabel *titleLabel = nullptr;
    CustomComboBox *combo = nullptr;
};

// Field kind 6: one check box; checked, the item's name is the value.
class EleCheckOnlyView : public QWidget
{
    Q_OBJECT
public:
    explicit EleCheckOnlyView(QWidget *parent = nullptr);

    void setData(const QVariantMap &item);
    QVariantMap getData();

    QCheckBox *checkBox() const { return check; }

private:
    QVariantMap item;
    QCheckBox *check = nullptr;
    QLabel *label = nullptr;
};

// Field kind 12: one radio button per option; the checked one's text is the value.
class EleRadiusChooseView : public QWidget
{
    Q_OBJECT
public:
    explicit EleRadiusChooseView(QWidget *parent = nullptr);

    void setData(const QVariantMap &item);
    QVariantMap getData();

    QList<QRadioButton *> buttons() const { return radios; }

private:
    QVariantMap item;
    QLabel *label = nullptr;
    QWidget *widget_radius = nullptr;
    QHBoxLayout *horizontalLayout_radius = nullptr;
    QList<QRadioButton *> radios;
};

namespace elefield {
// The item's options: datalist split at "," with empty parts kept.
QStringList options(const QVariantMap &item);
}
