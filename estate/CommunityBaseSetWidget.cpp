/*
 * Lets a manager edit the company's floor plan tags and hosts that page in a settings stack beside
 * the estate rights. The page loads the configuration on construction, and deal_data() merges it
 * with tags the user has added meanwhile. The tag widget holds the working list: add_tags()
 * inserts into it, and submitData() sends all its titles as one joined text. The load gate stands
 * between the two requests, so nothing is saved until a readable answer has been taken.
 */
#include "estate/CommunityBaseSetWidget.h"
#include "core/JsonFields.h"
#include "widgets/rights/PermissionCommunityWidget.h"
#include "ui_CommunityBaseSetWidget.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "core/ReplyShape.h"
#include "widgets/requests/FormSender.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/requests/LoadGate.h"
#include "widgets/tags/AddNewTagWidget.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/tags/ApplicationItemChooseView.h"
#include "widgets/popups/CommonAddWidget.h"
#include "core/FieldRules.h"
#include "core/JoinedList.h"

#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// More tags than a company keeps: a reply of more is no list of its tags.
constexpr int maxTags = 1000;

} // namespace

CommunityBaseSetWidget::CommunityBaseSetWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::CommunityBaseSetWidget)
{
    ui->setupUi(this);
    ui->widget->setAttribute(Qt::WA_StyledBackground);
    ui->widget_pushButton->setAttribute(Qt::WA_StyledBackground);
    ui->huTypeTagsWidget->setAttribute(Qt::WA_StyledBackground);
    // "应用" replaces the company's tags: it waits for them, and asks for them
    // again when pressed before they came.
    gate = new LoadGate(this);
    // The gate has to exist before downloadData(), which hands its request to it.
    gate->keepLive(ui->surePushButton);
    downloadData();
    connect(ui->huTypeTagsAddButton, &QToolButton::clicked, this, &CommunityBaseSetWidget::add_tags);
    connect(ui->canclePushButton, &QPushButton::clicked, this, &CommunityBaseSetWidget::closeWidget);
    connect(ui->surePushButton, &QPushButton::clicked, this, &CommunityBaseSetWidget::submitData);
}

CommunityBaseSetWidget::~CommunityBaseSetWidget() = default;

// Reads the titles from the tag widget, not from configuration, so tags added but not yet saved
// are included.
QStringList CommunityBaseSetWidget::tagTitles() const
{
    QStringList titles;
    for (const QVariantMap &item : ui->huTypeTagsWidget->getItemList())
        titles << jsonfields::text(item.value(QStringLiteral("title")));
    return titles;
}

// Runs on construction and again from submitData() while the gate is closed. Each call makes its
// own request object, which deletes itself once it has finished.
void CommunityBaseSetWidget::downloadData()
{
    auto *request = new NetRequestObjecet(this);
    warnOnRequestFailure(request);
    gate->watch(request);
    connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    connect(request, &NetRequestObjecet::loadSuccess, this, &CommunityBaseSetWidget::deal_data);
    request->download(api::app_getxiaoquconfig, QByteArray(), true);
}

void CommunityBaseSetWidget::deal_data(QJsonValue result)
{
    // Tags that come as anything but a list of texts are no tags: read as
    // none, "应用" would replace the company's with what the user added. An
    // answer of nothing, or a configuration without tags, is a company that
    // never set any: it has none, and the manager may add the first ones.
    const QJsonValue tags = result.toObject().value(QStringLiteral("tags"));
    // The isObject() test matters: looking up "tags" in an answer that is a bare number or text
    // also gives undefined, and it would pass for a company without tags.
    const bool none = replyshape::isNothing(result)
                      || (result.isObject() && (tags.isUndefined() || tags.isNull()));
    bool isList = false;
    const QJsonArray tagList = jsonfields::list(tags, &isList);
    // A list counts as readable only if isTextList() accepts it within maxTags; otherwise the gate
    // refuses it and neither configuration nor the shown tags change.
    const bool readable = none || (isList && replyshape::isTextList(tagList, maxTags));
    if (!gate->take(readable, QStringLiteral("户型图标签加载失败，请稍后重试！")))
        return;
    // Tags the user added while the list had not arrived are kept after the
    // company's own.
    const QStringList added = tagTitles();
    configuration = result.toObject().toVariantMap();
    showData();
    const QStringList stored = tagTitles();
    // Only titles the company does not have yet are put back. With "A" and "B" on screen and "B"
    // and "C" stored, the list becomes B, C, A. On a repeated load this also keeps the tags
    // already shown from appearing twice.
    for (const QString &title : added) {
        if (!stored.contains(title))
            ui->huTypeTagsWidget->insertHouseBookItemMap(QVariantMap{{QStringLiteral("title"), title}});
    }
}

// Shows the tags of configuration alone; without a "tags" entry the item list is empty.
void CommunityBaseSetWidget::showData()
{
    QList<QVariantMap> items;
    for (const QVariant &tag : jsonfields::list(configuration.value(QStringLiteral("tags"))))
        items.append(QVariantMap{{QStringLiteral("title"), jsonfields::text(tag)}});
    ui->huTypeTagsWidget->setHouseBookItem(items, 4);
}

// Opens a small input over the page. A refused text leaves the pop-up open for correction, and
// only an accepted one closes it. The new tag lives in the widget alone until submitData() sends
// it.
void CommunityBaseSetWidget::add_tags()
{
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(240, 130);
    popup->showWidget(QStringLiteral("添加标签"), nullptr, QColor(0, 0, 0, 30), 1, true);
    auto *input = new AddNewTagWidget(this);
    popup->insertContent(0, input);
    popup->show();
    connect(input, &AddNewTagWidget::sureClick, this, [this, input, popup] {
        const QString text = input->getText();
        if (fieldrules::isBlank(text)) {
            warnAt(input, QStringLiteral("请填写内容"));
            return;
        }
        // The tags are saved as one joined text, so a tag that contains the separator would come
        // back as two.
        if (joinedlist::holdsSeparator(text)) {
            warnAt(input, joinedlist::refusalText(QStringLiteral("标签")));
            return;
        }
        ui->huTypeTagsWidget->insertHouseBookItemMap(QVariantMap{{QStringLiteral("title"), text}});
        popup->closeWidget();
    });
    // "取消" closes the input without adding anything.
    connect(input, &AddNewTagWidget::closeWidget, popup, &CommonAddWidget::closeWidget);
}

void CommunityBaseSetWidget::submitData()
{
    // With the gate closed the stored tags are unknown, and sending the list would overwrite them.
    // The press then only starts another load, and the user has to press again after it.
    if (!gate->isOpen()) {
        showWarning(QStringLiteral("户型图标签加载失败，请稍后重试！"));
        downloadData();
        return;
    }
    // The complete list is sent, not just the additions, so a title missing from the widget is
    // dropped from the company's tags. An empty list is refused.
    const QString joined = joinedlist::join(tagTitles());
    if (joined.isEmpty()) {
        showWarning(QStringLiteral("请至少添加一个户型图标签！"));
        return;
    }
    // No request comes back when nothing was sent, so the page stays open as it is. It closes only
    // after the server reports success, which keeps the entered tags on screen after a failure.
    auto *request = FormSender(this, &saving).post(api::app_xiaoquconfig, FormBody().add(QStringLiteral("tags"), joined));
    if (!request)
        return;
    connect(request, &NetRequestObjecet::loadSuccess, this, [this] {
        showTip(QStringLiteral("设置成功！"));
        emit closeWidget();
    });
}

// --- The settings stack ---

namespace {

// The page is created without a parent, so the receiver of this struct has to take it over. The
// callback holds a plain pointer to it and may run only while the page exists.
AppSettingsStack::PermissionPage estateRights()
{
    auto *page = new PermissionCommunityWidget;
    return {PermissionCommunityWidget::module, page, [page](const QVariantList &content) { page->setPermissionList(content); },
            QStringLiteral("该职务暂无小区权限")};
}

} // namespace

// The tag page is passed as a factory that receives its owner, so the base class creates it.
// estateRights() is a free function because it runs before the base class is constructed.
CommunitySetStackWidget::CommunitySetStackWidget(QWidget *parent)
    : AppSettingsStack({{QStringLiteral("pushButton_1"), QStringLiteral("基本设置"),
                         [](QWidget *owner) -> QWidget * { return new CommunityBaseSetWidget(owner); }}},
                       estateRights(), false, parent, QStringLiteral("rgb(60, 60, 60)"))
{
    setObjectName(QStringLiteral("CommunitySetStackWidget"));
}

CommunityBaseSetWidget *CommunitySetStackWidget::tagPage() const
{
    // The cast yields null if there is no page at this index or it is of another type, so callers
    // have to check the result.
    return qobject_cast<CommunityBaseSetWidget *>(settingsPage(1));
}
