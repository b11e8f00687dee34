#pragma once

#include <QWidget>

class QLineEdit;

// Search item of one text line: its value is the line's text as typed.
class HouseSearch_ZeroWidget : public QWidget
{
    Q_OBJECT

public:
    explicit HouseSearch_ZeroWidget(QWidget *parent = nullptr);

    void setItem(const QString &placeholder, int id);

public slots:
    int getId() const { return itemId; }
    void setValue(const QString &value);
    void clearValue();

signals:
    void lineTextValue(int id, QString text);
    void startSearch();

private:
    QLineEdit *lineTextEdit = nullptr;
    int itemId = 0;
};
