#pragma once

#include <QStringList>
#include <QWidget>

class MultiComboBox;

// Search item of several choices: a drop-down of check boxes. Its value is
// the ticked options joined with ",", in list order.
class HouseSearch_SevenWidget : public QWidget
{
    Q_OBJECT

public:
    explicit HouseSearch_SevenWidget(QWidget *parent = nullptr);

    // entries: the title, then the options; empty entries are dropped.
    void setItem(const QStringList &entries, int item);
    MultiComboBox *box() const { return comboBox; }

public slots:
    int itemNumber() const { return searchItem; }
    // Ticks exactly the options the ","-separated value names.
    void setValue(const QString &value);
    void clearValue();

signals:
    void comboboxValue(int item, QString text);

private:
    MultiComboBox *comboBox = nullptr;
    int searchItem = 0;
    QString title;
};
