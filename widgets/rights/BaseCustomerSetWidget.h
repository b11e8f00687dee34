#pragma once

#include <QJsonValue>
#include <QList>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

class QListWidget;
class QProgressIndicator;
class QPushButton;

// The customer book's base settings: which customer categories are shown
// and in which order (drag to sort), and the custom list display. It loads
// its own settings (app/getclientbookbconfig) and saves them with
// app/clientbookbconfig; "取消" and a save emit closeWidget(), a save then
// setSuccess().
class BaseCustomerSetWidget : public QWidget
{
    Q_OBJECT

public:
    explicit BaseCustomerSetWidget(QWidget *parent = nullptr);
    ~BaseCustomerSetWidget() override;

    QListWidget *categoryList() const { return categories; }
    QListWidget *columnList() const { return columns; }
    QPushButton *applyButton() const { return sureButton; }
    // The settings are the company's: a user who may not change them sees
    // them without the means to (lists locked, no "应用").
    void setEditable(bool editable);

signals:
    void closeWidget();
    void setSuccess();

private:
    void load();
    void dealConfig(const QJsonValue &value);
    void save();
    static QList<QVariantMap> itemsOf(const QJsonValue &value);
    static void fill(QListWidget *list, const QList<QVariantMap> &items);
    static QString textOf(QListWidget *list);

    QListWidget *categories = nullptr;
    QListWidget *columns = nullptr;
    QPushButton *sureButton = nullptr;
    QPushButton *cancelButton = nullptr;
    bool loaded = false;
};
