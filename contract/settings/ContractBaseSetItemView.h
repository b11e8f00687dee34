#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// One company step on the step templates page: its number and name, which
// "编辑" makes editable, and the buttons that move or delete it. The row
// reports; the page decides.
class ContractBaseSetItemView : public QWidget
{
    Q_OBJECT

public:
    explicit ContractBaseSetItemView(QWidget *parent = nullptr);

    void setContent(int number, const QString &text);

    QLineEdit *nameEdit() const { return lineEdit_name; }
    QPushButton *button(const QString &text) const;

signals:
    void upMove();
    void downMove();
    void deleteStep();
    void txtEndChange(QString txt);

public slots:
    void startEditName();
    void endEditName();

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QWidget *panel = nullptr;
    QLabel *label_number = nullptr;
    QLineEdit *lineEdit_name = nullptr;
    QPushButton *pushButton_edit = nullptr;
    QList<QPushButton *> buttons;
};
