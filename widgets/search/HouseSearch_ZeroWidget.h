#pragma once

#include <QWidget>

class QLineEdit;

// Search item of one text line: its value is the line's text as typed.
class HouseSearch_ZeroWidget : public QWidget
{
    Q_OBJECT

public:
    explicit HouseSearch_ZeroWidget(QWidget *parent = nullptr);

    void setItem(const QString &placeholder, int item);

public slots:
    int itemNumber() const { return searchItem; }
    void setValue(const QString &value);
    void clearValue();

signals:
    void lineTextValue(int item, QString text);
    void startSearch();

private:
    QLineEdit *lineTextEdit = nullptr;
    int searchItem = 0;
};
