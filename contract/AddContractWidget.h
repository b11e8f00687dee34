#pragma once

#include <QVariantMap>
#include <QWidget>

// The sale contract entry form. A non-empty map (a contract's detail record)
// fills the form; edit is 1 when a contract detail page opened it.
class AddContractWidget : public QWidget
{
    Q_OBJECT
public:
    AddContractWidget(QWidget *parent, const QVariantMap &data = QVariantMap(), int edit = 0);

signals:
    void addOrEditSuccess(bool isEdit);

private:
    QVariantMap m_data;
    int m_edit;
};
