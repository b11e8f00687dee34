#pragma once

#include "core/RecordId.h"

#include <QHash>
#include <QList>
#include <QVariantMap>
#include <QWidget>

#include <memory>

class QLabel;
class QVBoxLayout;

namespace Ui {
class DayWorkManagerContentDetailWidget;
class DayWorkYeWuContentDetailWidget;
}

// The manager's report in the detail page: five sections of plain text.
class DayWorkManagerContentDetailWidget : public QWidget
{
    Q_OBJECT

public:
    explicit DayWorkManagerContentDetailWidget(QWidget *parent = nullptr);
    ~DayWorkManagerContentDetailWidget() override;
    void setDetailData(const QVariantMap &record);
    // The text of section 1 to 5.
    QString sectionText(int section) const;

private:
    QLabel *textLabel(int section) const;

    std::unique_ptr<Ui::DayWorkManagerContentDetailWidget> ui;
};

// The agent's report in the detail page: eight numbered sections of chosen
// listings, customers and contracts (each with its sale and rent counts and
// one link row per entry) and the three texts. A link opens the listing, the
// customer or the contract; customer links and phone numbers follow the
// reader's customer rights.
class DayWorkYeWuContentDetailWidget : public QWidget
{
    Q_OBJECT

public:
    explicit DayWorkYeWuContentDetailWidget(QWidget *parent = nullptr);
    ~DayWorkYeWuContentDetailWidget() override;
    void setDetailData(const QVariantMap &record);

    // For tests: the widgets of a section's layout, top to bottom (title,
    // count labels and link rows), and a section's labels by object name.
    QList<QWidget *> sectionWidgets(int type) const;
    QLabel *label(const QString &name) const;

    // Most link rows a section shows; the rest are counted in a line at its
    // end ("另有N条未显示"), so a report of thousands of entries still opens.
    static constexpr int kMaxSectionRows = 200;

    // The reader's right on a customer (map: "authorphone", "storeid") of
    // sale (itemType 0) or rent (1): see 1 to open the detail, 2 to read the
    // phone. An unreadable customer grants nothing.
    static bool judgeCanSeeCustomer(int itemType, const QVariantMap &map, int see);
    // The phone as the reader may see it: its first 3 characters and eight
    // asterisks unless the reader may read it.
    static QString shownPhone(int itemType, const QVariantMap &customer, const QString &phone);

public slots:
    void addButton(int type, int itemType, const QVariantList &list, QVBoxLayout *layout, QWidget *lastWidget);
    void clickButtonDeal(int type, int itemType, const QString &title, RecordId itemID, const QVariantMap &map);

private:
    struct Section
    {
        QVBoxLayout *layout = nullptr;
        QLabel *sale = nullptr;
        QLabel *rent = nullptr;
        QString saleText;
        QString rentText;
    };
    Section sectionOf(int type) const;

    std::unique_ptr<Ui::DayWorkYeWuContentDetailWidget> ui;
    QVariantMap m_record;
    QHash<int, Section> m_sections;
    QHash<int, int> m_rowsShown;
    QHash<int, int> m_rowsLeft;
};
