#pragma once

#include <QWidget>

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QPushButton;

// One row of a calculator's history: a check box that only marks the row,
// one label per column and "删除". A press on the row marks or unmarks it
// and chooses it.
class HistoryRowWidget : public QWidget
{
    Q_OBJECT

public:
    explicit HistoryRowWidget(QWidget *parent = nullptr);

    int recordId() const { return m_id; }

signals:
    void deleteSuccess();
    void clickItem();

protected:
    QLabel *addColumn(const char *name);
    void finishColumns();
    void setRecordId(int id) { m_id = id; }
    // Deletes the record from its table.
    virtual void deleteRecord(int id) = 0;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void paintMark(bool checked);

    QWidget *m_back = nullptr;
    QHBoxLayout *m_columns = nullptr;
    QCheckBox *m_check = nullptr;
    QPushButton *m_delete = nullptr;
    int m_id = 0;
};
