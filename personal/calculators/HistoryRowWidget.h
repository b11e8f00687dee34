#pragma once

#include <QVariantMap>
#include <QWidget>

class QCheckBox;
class QPushButton;

// One row of a calculator's history: a check box that only marks the row,
// one label per column and "删除". A press on the row marks or unmarks it
// and chooses it. Each kind of row builds its own form and hands its back
// widget, check box and delete button to attachForm().
class HistoryRowWidget : public QWidget
{
    Q_OBJECT

public:
    explicit HistoryRowWidget(QWidget *parent = nullptr);

    int rowKey() const { return m_key; }
    // The key of a record of the program's own history table, which SQLite
    // numbers itself; 0 for none.
    static int keyOf(const QVariantMap &record);

signals:
    void deleteSuccess();
    void clickItem();

protected:
    void attachForm(QWidget *back, QCheckBox *check, QPushButton *deleteButton);
    void setRowKey(int key) { m_key = key; }
    // Deletes the record from its table; false when the table refused.
    virtual bool deleteRecord(int key) = 0;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void paintMark(bool checked);

    QWidget *m_back = nullptr;
    QCheckBox *m_check = nullptr;
    int m_key = 0;   // the row's key in the program's own history table
};
