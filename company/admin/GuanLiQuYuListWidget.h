#pragma once

#include "company/admin/GuanLiQuYuList_Model.h"

#include <QJsonValue>
#include <QList>
#include <QWidget>

#include <memory>

namespace Ui {
class GuanLiQuYuListWidget;
class GuanLiQuYuListItemView;
}
namespace company {
class PageLoad;
}

// One management area: its name with the rename and delete buttons.
class GuanLiQuYuListItemView : public QWidget
{
    Q_OBJECT

public:
    explicit GuanLiQuYuListItemView(QWidget *parent = nullptr);
    ~GuanLiQuYuListItemView() override;

    void setTitle(const QString &title);

signals:
    void modifyName();
    void deleteName();

private:
    std::unique_ptr<Ui::GuanLiQuYuListItemView> ui;
};

// The company's management areas: added, renamed and deleted here. Whoever
// opens the list reloads on refreshList(), which every change sends: a store
// form's area box offers an area added here while the form is still open.
class GuanLiQuYuListWidget : public QWidget
{
    Q_OBJECT

public:
    explicit GuanLiQuYuListWidget(QWidget *parent = nullptr);
    ~GuanLiQuYuListWidget() override;

    QList<GuanLiQuYuList_Model::ItemData> areas() const { return m_areas; }
    QList<QWidget *> rows() const;

    // 1 to 6 UTF-16 units, spaces counted, nothing trimmed.
    static bool nameFits(const QString &name);

signals:
    void refreshList();

public slots:
    void addNewGuanLiQuYu();
    void submitAddQuYu(QString name);
    void downloadQuYuList();
    void dealQuyuData(QJsonValue value);
    void modifyName(GuanLiQuYuList_Model::ItemData area);
    void deleteName(GuanLiQuYuList_Model::ItemData area);

private:
    // The name dialog for an add or a rename of area.
    void askName(const GuanLiQuYuList_Model::ItemData &area, bool rename);
    void sendChange(const QString &url, const QByteArray &body);

    std::unique_ptr<Ui::GuanLiQuYuListWidget> ui;
    company::PageLoad *m_load;
    QList<GuanLiQuYuList_Model::ItemData> m_areas;
};
