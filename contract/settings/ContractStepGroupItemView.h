#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// One step template on the step templates page: its name, its steps as a
// chain, and the buttons that edit or delete it.
class ContractStepGroupItemView : public QWidget
{
    Q_OBJECT

public:
    explicit ContractStepGroupItemView(QWidget *parent = nullptr);

    void setName(const QString &name);
    // Rich text: the caller escapes the names in it.
    void setSteps(const QString &steps);

    QLabel *nameLabel() const { return label_name; }
    QLabel *stepsLabel() const { return label_steps; }
    QPushButton *editButton() const { return pushButton_edit; }
    QPushButton *deleteButton() const { return pushButton_delete; }

signals:
    void editClick();
    void deleteClick();

private:
    QLabel *label_name = nullptr;
    QLabel *label_steps = nullptr;
    QPushButton *pushButton_edit = nullptr;
    QPushButton *pushButton_delete = nullptr;
};
