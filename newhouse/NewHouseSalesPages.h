#pragma once

#include <QWidget>

class QLabel;

// The album, sand-table and sales sub-pages of a project. Until their own
// pages arrive each shows a notice; setProductId is their only entry and
// keeps the project it is given, as the real pages will.
class NewHouseProjectPendingPage : public QWidget
{
    Q_OBJECT

public:
    NewHouseProjectPendingPage(QWidget *parent, const QString &objectName, const QString &title);
    void setProductId(int id);
    int productId() const { return m_id; }

private:
    QLabel *m_label = nullptr;
    int m_id = 0;
};

// "沙盘销控": ignores ids of 0 or less.
class NewHouseProductBuildingMessageWidget : public NewHouseProjectPendingPage
{
    Q_OBJECT
public:
    explicit NewHouseProductBuildingMessageWidget(QWidget *parent = nullptr);
    void setProductId(int id);
};

// "销售政策", "楼盘动态", "楼盘介绍": ignore ids of 0 or less.
class NewHouseProductSalePolicyWidget : public NewHouseProjectPendingPage
{
    Q_OBJECT
public:
    explicit NewHouseProductSalePolicyWidget(QWidget *parent = nullptr);
    void setProductId(int id);
};

class NewHouseProductSaleDynamicWidget : public NewHouseProjectPendingPage
{
    Q_OBJECT
public:
    explicit NewHouseProductSaleDynamicWidget(QWidget *parent = nullptr);
    void setProductId(int id);
};

class NewHouseProductSalePointWidget : public NewHouseProjectPendingPage
{
    Q_OBJECT
public:
    explicit NewHouseProductSalePointWidget(QWidget *parent = nullptr);
    void setProductId(int id);
};

// "常见问题": takes no project.
class NewHouseProductQuestionWidget : public NewHouseProjectPendingPage
{
    Q_OBJECT
public:
    explicit NewHouseProductQuestionWidget(QWidget *parent = nullptr);
};
