#pragma once

#include <QStringList>
#include <QWidget>

class CustomComboBox;

// Search item of one choice: row 0 is the prompt, the others the options.
// Its value is the chosen option, or empty while the prompt is current.
class HouseSearch_FirstWidget : public QWidget
{
    Q_OBJECT

public:
    explicit HouseSearch_FirstWidget(QWidget *parent = nullptr);

    // entries: the prompt, then the options; empty entries are dropped.
    void setItem(const QStringList &entries, int item);

public slots:
    int itemNumber() const { return searchItem; }
    // Takes no pre-filled value.
    void setValue(const QString &value);
    void clearValue();

signals:
    void comboboxValue(int item, QString text);

private:
    CustomComboBox *comboBox = nullptr;
    int searchItem = 0;
};
