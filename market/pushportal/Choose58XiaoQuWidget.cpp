#include "Choose58XiaoQuWidget.h"
#include "ui_Choose58XiaoQuWidget.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/JsonFields.h"
#include "core/ReplyShape.h"
#include "market/MarketTables.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/lists/ScrollListWidget.h"
#include "widgets/pickers/ChooseXiaoQuItemView.h"
#include "widgets/keyboard/ReturnPresses.h"
#include "widgets/keyboard/RowKeys.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QTimer>

namespace {

// Most estates the search shows as rows; a name that matches more shows these
// and says how many it left out, so that a sharper name finds the rest.
constexpr int kShownEstates = 1000;

} // namespace

Choose58XiaoQuWidget::Choose58XiaoQuWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::Choose58XiaoQuWidget)
{
    ui->setupUi(this);
    ui->lineEdit->setFocus();
    searchTimer = new QTimer(this);
    request = new LatestRequest(this);
    connect(request, &LatestRequest::succeeded, this, &Choose58XiaoQuWidget::deal_XiaoquSearch);
    connect(request, &LatestRequest::failed, this,
            [this](int, const QString &reason) { showRequestFailureOn(this, reason); });
    connect(searchTimer, &QTimer::timeout, this, &Choose58XiaoQuWidget::downloadXiaoQu);
    connect(ui->lineEdit, &QLineEdit::textChanged, this, &Choose58XiaoQuWidget::textValueChange);
    connect(ui->toolButton, &QToolButton::clicked, this, &Choose58XiaoQuWidget::downloadXiaoQu);
    pressOnReturn(ui->lineEdit, ui->toolButton);
    // Down and Up mark a row, Return on it chooses it, so the estate the
    // form needs can be chosen without the mouse; an unmarked Return still
    // searches.
    chooseRowsByKeys(ui->lineEdit, ui->resultListWidget, [this](int row) {
        if (row >= 0 && row < xiaoquList.size())
            emit chooseItem(xiaoquList.at(row));
    });
}

Choose58XiaoQuWidget::~Choose58XiaoQuWidget() = default;

void Choose58XiaoQuWidget::setText(const QString &text)
{
    ui->lineEdit->setText(text);
}

void Choose58XiaoQuWidget::textValueChange()
{
    searchTimer->start(500);
}

void Choose58XiaoQuWidget::downloadXiaoQu()
{
    const QString text = ui->lineEdit->text();
    if (text.isEmpty()) {
        // Nothing to search: the countdown of an emptied field ends here too.
        searchTimer->stop();
        return;
    }
    searchTimer->stop();
    QPointer<QProgressIndicator> busy = QProgressIndicator::showWaitOverlay(ui->resultListWidget, false, QString());
    auto stop = std::make_shared<QMetaObject::Connection>();
    *stop = connect(request, &LatestRequest::finished, this, [busy, stop] {
        if (busy)
            busy->stopAnimation();
        QObject::disconnect(*stop);
    });
    request->post(api::anxuan_xiaoqusearch, FormBody().add("key", text));
}

void Choose58XiaoQuWidget::deal_XiaoquSearch(const QJsonValue &resultValue)
{
    // A search that finds no estate is answered with nothing: no rows. A
    // reply of the wrong shape keeps the rows of the last search.
    if (!replyshape::isNothing(resultValue) && !replyshape::isRowList(resultValue, market::kMostParts)) {
        tellWrongShapeOn(this);
        return;
    }
    clearRequestFailureOn(this);
    xiaoquList.clear();
    int leftOut = 0;
    for (const QJsonValue &v : jsonfields::list(resultValue)) {
        if (!v.isObject())
            continue;
        if (xiaoquList.size() < kShownEstates)
            xiaoquList << v.toObject().toVariantMap();
        else
            ++leftOut;
    }
    ui->label_more->setText(QStringLiteral("另有%1个小区未显示，请输入更完整的名称").arg(leftOut));
    ui->label_more->setVisible(leftOut > 0);
    loadXiaoQuList();
}

void Choose58XiaoQuWidget::loadXiaoQuList()
{
    ui->resultListWidget->clearItems();
    for (int i = 0; i < xiaoquList.size(); ++i) {
        const QVariantMap estate = xiaoquList.at(i);
        auto *row = new ChooseXiaoQuItemView(this);
        connect(row, &ChooseXiaoQuItemView::clickItem, this, [this, estate] { emit chooseItem(estate); });
        row->setName(replyshape::shown(QStringLiteral("%1(%2)").arg(jsonfields::text(estate.value(QStringLiteral("name"))),
                                                                     jsonfields::text(estate.value(QStringLiteral("housestype"))))));
        row->setOtherName(replyshape::shown(QStringLiteral("%1-%2").arg(jsonfields::text(estate.value(QStringLiteral("quyu"))),
                                                                         jsonfields::text(estate.value(QStringLiteral("address"))))));
        ui->resultListWidget->addItem(i, row);
    }
}

void Choose58XiaoQuWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    ui->resultListWidget->setContentMaximumWidth(ui->widget->width());
}
