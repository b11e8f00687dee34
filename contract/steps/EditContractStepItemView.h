#pragma once

#include <QVariantMap>
#include <QWidget>

class QCheckBox;
class QLabel;
class QToolButton;

// One step of a contract's step choice: a tick, its name and the buttons
// that move it. The row writes the tick into its record and reports it.
class EditContractStepItemView : public QWidget
{
    Q_OBJECT

public:
    explicit EditContractStepItemView(QWidget *parent = nullptr);

    void setData(const QVariantMap &data);
    void setChecked(bool checked);
    QVariantMap data() const { return stepData; }
    QCheckBox *checkBox() const { return box; }
    QToolButton *upButton() const { return toolButton_last; }
    QToolButton *downButton() const { return toolButton_next; }

signals:
    void upMove();
    void downMove();
    void chooseItem(QVariantMap map);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    QVariantMap stepData;
    QCheckBox *box = nullptr;
    QLabel *label = nullptr;
    QToolButton *toolButton_last = nullptr;
    QToolButton *toolButton_next = nullptr;
};
