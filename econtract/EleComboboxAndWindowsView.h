#pragma once

#include <QStringList>
#include <QVariantMap>
#include <QWidget>

class CommonAddWidget;
class CustomComboBox;
class QLabel;
class QLineEdit;

// Field kind 14: a drop-down whose options ("text<son>key") may carry one
// sub-field, typed in a pop-up and shown in parentheses. content is {value[,
// son_key, son_value]}; sub-field values stay in their own maps of the item.
class EleComboboxAndWindowsView : public QWidget
{
    Q_OBJECT
public:
    explicit EleComboboxAndWindowsView(QWidget *parent = nullptr);

    void setData(const QVariantMap &item);
    QVariantMap getData();

    CustomComboBox *comboBox() const { return combo; }

public slots:
    void comboboxIndex(int index);

private:
    QVariantMap item;
    QVariantMap currentSub;
    int chosen = 0;
    // A stored choice the option list lacks, given back as stored until the
    // user picks an option.
    QString storedElsewhere;
    QStringList optionList;
    QLabel *titleLabel = nullptr;
    CustomComboBox *combo = nullptr;
};

// The pop-up of a sub-field: one input, "取消" and "保存".
class EleComboboxWindowsWidget : public QWidget
{
    Q_OBJECT
public:
    explicit EleComboboxWindowsWidget(QWidget *parent = nullptr);

    void setData(const QVariantMap &sub);
    QString showText() const;
    QLineEdit *input() const { return lineEdit; }

    // show_txt with every "<value>" replaced by value.
    static QString filledShowText(const QVariantMap &sub, const QString &value);

signals:
    void closeWidget(const QString &value, const QString &text);

private:
    QVariantMap sub;
    QLabel *titleLabel = nullptr;
    QLineEdit *lineEdit = nullptr;
};
