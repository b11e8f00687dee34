#pragma once

#include "microsite/finance/FinancialModels.h"

#include <QJsonValue>
#include <QPointer>
#include <QWidget>

#include <memory>

class FinancialCommonProblemWidget;
class FinancialPhotosWidget;
class LatestRequest;
class QProgressIndicator;

namespace Ui {
class FinancialProductDetailWidget;
}

// One loan product in full: figures, texts and contacts on the left, its
// questions and photos in two tabs on the right. It steps through the ids of
// the list page that opened it; "编辑" opens the entry form for a manager or
// a holder of item 79.
class FinancialProductDetailWidget : public QWidget
{
    Q_OBJECT

public:
    explicit FinancialProductDetailWidget(QWidget *parent = nullptr);
    ~FinancialProductDetailWidget() override;

    FinancialDetail_Model::DetailData record() const { return m_record; }
    int currentRow() const { return m_row; }
    QString figureText(int n) const;   // label_content_n, whole
    QString contactsText() const;
    FinancialCommonProblemWidget *questionsPage() const { return m_questions; }
    FinancialPhotosWidget *photosPage() const { return m_photos; }

public slots:
    void setFinancialID(int row, RecordIds idList);
    void nextPage();
    void lastPage();
    void modifyClick();
    void downloadDetailData();
    void deal_detailData(QJsonValue value);
    void showContent();
    void changeTab(int index);

private:
    std::unique_ptr<Ui::FinancialProductDetailWidget> ui;
    int m_row = 0;
    RecordIds m_ids;
    RecordId m_id;
    FinancialCommonProblemWidget *m_questions = nullptr;
    FinancialPhotosWidget *m_photos = nullptr;
    FinancialDetail_Model::DetailData m_record;
    LatestRequest *m_request = nullptr;
    QPointer<QProgressIndicator> m_busy;

signals:
    // Each product shown, the first and every one stepped to.
    void productShown(const QString &title);
};
