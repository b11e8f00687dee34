/*
 * Edits two tag lists, nhtags for projects and hxtags for floor plans, and saves both in one
 * request. Construction asks for the stored configuration; the reply is checked, kept in m_config
 * and shown in two grids. From then on the grids hold the edited state: add_tags() changes them,
 * and submitData() reads the tags back from them, not from m_config. Saving does nothing until the
 * load gate is open. The stack at the end combines this widget with a rights page.
 */
#include "NewHouseSetWidget.h"
#include "core/JsonFields.h"
#include "widgets/rights/PermissionNewHouseProductWidget.h"
#include "ui_NewHouseSetWidget.h"

#include "NewHouseFormKit.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "core/ReplyShape.h"
#include "widgets/requests/FormSender.h"
#include "widgets/tags/AddNewTagWidget.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/tags/ApplicationItemChooseView.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/requests/LoadGate.h"
#include "core/FieldRules.h"
#include "core/JoinedList.h"

#include <QJsonArray>

#include <QJsonObject>
#include <QVBoxLayout>

namespace {

// Makes one map per tag with the text under "title". joinedTitles() reads the same key and
// add_tags() writes it, so the three must change together.
QList<QVariantMap> tagItems(const QVariant &value)
{
    QList<QVariantMap> items;
    for (const QString &tag : jsonfields::texts(value))
        items << QVariantMap{{QStringLiteral("title"), tag}};
    return items;
}

// The way back from tagItems(): a grid holding A and B gives "A,B". submitData() takes an empty
// result as a grid without tags.
QString joinedTitles(const ApplicationItemChooseView *grid)
{
    QStringList titles;
    for (const QVariantMap &item : grid->getItemList())
        titles << jsonfields::text(item.value(QStringLiteral("title")));
    return joinedlist::join(titles);
}

} // namespace

NewHouseSetWidget::NewHouseSetWidget(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::NewHouseSetWidget>())
{
    ui->setupUi(this);
    // The grids are plain widgets underneath: without this their own border
    // rule would never be drawn.
    ui->tagsWidget->setAttribute(Qt::WA_StyledBackground);
    ui->huTypeTagsWidget->setAttribute(Qt::WA_StyledBackground);

    // "应用" replaces both tag lists: it waits for them.
    m_gate = new LoadGate(this, {ui->surePushButton});
    // Must come after the gate is created, because downloadData() registers its request there.
    downloadData();
    // 1 selects the project grid and 2 the floor-plan grid in add_tags().
    connect(ui->tagsAddButton, &QToolButton::clicked, this, [this] { add_tags(1); });
    connect(ui->huTypeTagsAddButton, &QToolButton::clicked, this, [this] { add_tags(2); });
    connect(ui->canclePushButton, &QPushButton::clicked, this, &NewHouseSetWidget::closeWidget);
    connect(ui->surePushButton, &QPushButton::clicked, this, &NewHouseSetWidget::submitData);
}

// Defined here because the unique_ptr needs the complete Ui class to delete it, and only the
// generated header provides that.
NewHouseSetWidget::~NewHouseSetWidget() = default;

void NewHouseSetWidget::downloadData()
{
    auto *request = new NetRequestObjecet(this);
    warnOnRequestFailure(request);
    m_gate->watch(request);
    // All handlers are attached before download() starts the request, so no result can be missed.
    connect(request, &NetRequestObjecet::loadSuccess, this, &NewHouseSetWidget::deal_data);
    connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    request->download(api::nhouse_getnewhouseconfig, QByteArray());
}

void NewHouseSetWidget::deal_data(QJsonValue value)
{
    // A company that never set its tags is answered with nothing, or with a
    // configuration that leaves a list out: no tags yet, which the manager
    // may then enter. A list of anything but tag texts is refused.
    // A list written out as JSON text is read as the list it holds, as the
    // project editor reads it.
    QJsonObject config = value.toObject();
    // A string such as ["A","B"] is replaced by the array it spells out. One that cannot be read
    // stays a string and is judged by the check below.
    for (const QString &key : {QStringLiteral("nhtags"), QStringLiteral("hxtags")}) {
        bool ok = false;
        if (config.value(key).isString()) {
            const QJsonArray list = jsonfields::list(config.value(key), &ok);
            if (ok)
                config.insert(key, list);
        }
    }
    const auto tagsOrNone = [&config](const char *key) {
        const QJsonValue tags = config.value(QLatin1String(key));
        return replyshape::isNothing(tags) || replyshape::isTextList(tags, newhousekit::maxUnpagedRows);
    };
    // toObject() turns any other kind of value into an empty object, so a reply of 5 would look
    // like a company without tags if value itself were not tested too.
    const bool readable = (value.isObject() || replyshape::isNothing(value)) && tagsOrNone("nhtags") && tagsOrNone("hxtags");
    // On a refused reply m_config and the grids keep what they had.
    if (!m_gate->take(readable, QStringLiteral("新房设置读取失败，请稍后重试！")))
        return;
    // Taken from config and not from value, because only config holds the lists converted above.
    m_config = config.toVariantMap();
    showData();
}

void NewHouseSetWidget::showData()
{
    ui->tagsWidget->setHouseBookItem(tagItems(m_config.value(QStringLiteral("nhtags"))), 4);
    ui->huTypeTagsWidget->setHouseBookItem(tagItems(m_config.value(QStringLiteral("hxtags"))), 4);
}

void NewHouseSetWidget::add_tags(int type)
{
    auto *input = new AddNewTagWidget(this);
    CommonAddWidget *popup = newhousekit::openShadedPopup(this, QSize(240, 130), QStringLiteral("添加标签"), input);
    // The pop-up's own cancel closes it.
    connect(input, &AddNewTagWidget::closeWidget, popup, &CommonAddWidget::closeWidget);
    // A refused text leaves the pop-up open, so the user can correct it; only an accepted tag
    // closes it.
    connect(input, &AddNewTagWidget::sureClick, this, [this, input, popup, type] {
        const QString text = input->getText();
        if (fieldrules::isBlank(text)) {
            warnAt(input, QStringLiteral("请填写内容"));
            return;
        }
        // The lists are saved joined with ",": a tag holding one would come
        // back from the server as two.
        if (joinedlist::holdsSeparator(text)) {
            warnAt(input, QStringLiteral("标签名不能包含逗号！"));
            return;
        }
        ApplicationItemChooseView *grid = type == 1 ? ui->tagsWidget : ui->huTypeTagsWidget;
        // Only the grid changes here. The tag reaches the server with the next submitData().
        grid->insertHouseBookItemMap(QVariantMap{{QStringLiteral("title"), text}});
        popup->closeWidget();
    });
}

void NewHouseSetWidget::submitData()
{
    // m_saving is shared with FormSender below and stops a second click from sending the form
    // again while a save is running.
    if (m_saving || !m_gate->isOpen())
        return;
    const QString projectTags = joinedTitles(ui->tagsWidget);
    const QString typeTags = joinedTitles(ui->huTypeTagsWidget);
    // Both lists travel in the same request, so either one being empty stops the whole save.
    if (projectTags.isEmpty()) {
        showWarning(QStringLiteral("请至少添加一个新房标签！"));
        return;
    }
    if (typeTags.isEmpty()) {
        showWarning(QStringLiteral("请至少添加一个户型图标签！"));
        return;
    }
    const QByteArray body =
        FormBody().add(QStringLiteral("nhtags"), projectTags).add(QStringLiteral("hxtags"), typeTags);
    auto *request = FormSender(this, &m_saving).post(api::nhouse_newhouseconfig, body);
    if (!request)
        return;
    connect(request, &NetRequestObjecet::loadSuccess, this, [this] {
        // The cancel button emits closeWidget too, so setSuccess is what tells a listener that the
        // tags were saved. Neither signal is emitted here unless the request succeeds, which
        // leaves the edited tags in place for another try.
        emit closeWidget();
        emit setSuccess();
    });
}

namespace {

AppSettingsStack::PermissionPage newHouseRights()
{
    auto *page = new PermissionNewHouseProductWidget;
    // The function holds a plain pointer to page, so it must not be called once the page is gone.
    return {PermissionNewHouseProductWidget::module, page,
            [page](const QVariantList &content) { page->setPermissionData(content); },
            QStringLiteral("该职务暂无新房权限")};
}

} // namespace

NewHouseSetStackWidget::NewHouseSetStackWidget(QWidget *parent)
    : AppSettingsStack({{QStringLiteral("pushButton_1"), QStringLiteral("基本设置"),
                         [](QWidget *owner) -> QWidget * { return new NewHouseSetWidget(owner); }}},
                       newHouseRights(), false, parent)
{
    setObjectName(QStringLiteral("NewHouseSetStackWidget"));
}

NewHouseSetWidget *NewHouseSetStackWidget::settings() const
{
    // Gives null if page 1 does not exist or is of another class, so callers have to check the
    // result.
    return qobject_cast<NewHouseSetWidget *>(settingsPage(1));
}
