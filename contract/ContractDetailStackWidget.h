#pragma once

#include <QList>
#include <QWidget>

#include "core/RecordId.h"
#include "widgets/requests/RecordStep.h"

class ContractDetailPage;
class EleContractCertificatePhotosWidget;
class QPushButton;
class QStackedWidget;

// The contract detail pager: the detail page of a sale or rent contract with
// its photo materials and receipts, paging through the ids of the list that
// opened it. Openers frame it in an 862 x 650 pop-up without a title bar.
class ContractDetailStackWidget : public QWidget
{
    Q_OBJECT
public:
    // tab: 1 the detail page, 2 the certificate photos, 3 the receipts.
    ContractDetailStackWidget(QWidget *parent, bool sale, int tab = 1);

    // Stores the ids and the row; a row inside the list is shown at once.
    void loadContractIds(int row, RecordIds ids);

    // Opens a pager on ids[row] the way every opener does: in an 862 x 650
    // shaded pop-up over host without the pop-up's own title bar, closed by
    // the pager's close button. Connect refreshlist() and rowChange() after
    // this call, so the opening itself is not relayed.
    static ContractDetailStackWidget *openInPopup(QWidget *host, bool sale, const RecordIds &ids, int row);

    int row() const { return m_step.row(); }
    RecordId currentContractId() const { return m_step.id(); }
    ContractDetailPage *detailPage() const { return m_detail; }
    EleContractCertificatePhotosWidget *photosPage() const { return m_photos; }

public slots:
    void lastPage();
    void nextPage();

signals:
    void closeWidget();
    void refreshlist();
    void rowChange(int row);

private:
    void switchPage(int tab);
    int photoKind() const;
    // The detail showed contract id: a step to it is committed.
    void contractShown(RecordId id);

    bool m_sale;
    int m_tab;
    // The row and id shown, committed when the detail shows a step's contract.
    RecordStep<RecordId> m_step;
    RecordIds m_ids;
    ContractDetailPage *m_detail = nullptr;
    EleContractCertificatePhotosWidget *m_photos = nullptr;
    QPushButton *pushButton_1 = nullptr;
    QPushButton *pushButton_2 = nullptr;
    QStackedWidget *stackedWidget = nullptr;
};
