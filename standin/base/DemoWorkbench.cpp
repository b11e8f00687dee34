// The workbench's paths: the left app bar and the order its user keeps, the
// message centre (system messages, notices, board posts, their attachments
// and read marks, the user's suggestions), invitations to join a company,
// the tray's prompts and the district picker. What users save lives in
// tables of the company database beside the generated rows; the first open
// of a database adds the tables and a believable history around the demo
// account, and the second demo account, whom the company has invited.

#include "standin/base/DemoCompanyPrivate.h"

#include "standin/base/DemoGenerator.h"
#include "standin/company/CompanyAdmin.h"
#include "standin/housebook/DemoHouseRoles.h"
#include "core/FieldRules.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeDatabase>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QUrlQuery>
#include <QVector>

#include <functional>
#include <memory>

// Resources of a static library are registered only when asked for by name,
// and only from outside any namespace.
static void registerWorkbenchFiles()
{
    Q_INIT_RESOURCE(workbenchwww);
}

namespace standin {

using namespace detail;

namespace {

const char kInvitedPhone[] = "13800000003";
const char kInvitedName[] = "周晓雯";
const char kWorkbenchMeta[] = "workbench";

constexpr int kPageSize = 20;
constexpr int kMaxBarApps = 19;   // the bar holds 20 with its own "更多功能" entry
constexpr int kMaxTitleLength = 100;
constexpr int kMaxTextLength = 10000;
constexpr qint64 kMaxAttachmentBytes = 20 * 1024 * 1024;
constexpr qint64 kMinute = 60;
constexpr qint64 kHour = 60 * kMinute;
constexpr qint64 kDay = 24 * kHour;

// The apps of the left bar: server id, name, icon file under "appicon/".
struct App
{
    int id;
    const char *name;
    const char *icon;
};

const App kApps[] = {
    {1, "房源本", "housebook"},    {2, "客户本", "customer"},    {3, "房贷计算", "loan"},
    {4, "税费计算", "tax"},        {9, "云采集", "cloud"},       {13, "合同", "contract"},
    {15, "城市房源", "cityhouse"}, {16, "地图", "map"},          {18, "小区", "community"},
    {20, "电子合同", "econtract"}, {21, "个人主页", "homepage"}, {22, "房源圈", "circle"},
    {23, "新房", "newhouse"},      {24, "看房机", "viewer"},     {26, "微网站", "microsite"},
    {29, "软件冠名", "branding"},  {30, "金融产品", "finance"},  {31, "电话服务", "phone"},
    {32, "培训学院", "training"},  {33, "管理主页", "manager"},  {34, "房源推送", "push"},
    {35, "新房报备", "report"},
};

const App *appOf(int id)
{
    for (const App &app : kApps) {
        if (app.id == id)
            return &app;
    }
    return nullptr;
}

// The bar a user starts with; managers get their management page second.
QList<int> defaultBar(bool manager)
{
    // ... 22 the house circle, 9 the cloud collection, 15 the city public
    // listings, 34 the listing push, 31 the phone-call service, 26 the micro
    // website, 30 the financial products, 4 the tax calculator, then 3 (more
    // apps) last.
    QList<int> ids{21, 1, 2, 18, 16, 13, 20, 23, 35, 24, 22, 9, 15, 34, 31, 26, 30, 4, 3};
    if (manager)
        ids.insert(1, 33);
    // The bar holds what a user may save: a manager's extra page leaves the
    // financial products to "更多功能".
    if (ids.size() > kMaxBarApps)
        ids.removeOne(30);
    return ids;
}

enum MessageKind { SystemMessage = 0, NoticeMessage = 1, BoardMessage = 2 };

QString kindName(int kind)
{
    switch (kind) {
    case SystemMessage: return QStringLiteral("系统消息");
    case NoticeMessage: return QStringLiteral("公告");
    default: return QStringLiteral("留言板");
    }
}

// Prompt kinds of the tray: what a click on the prompt opens.
enum PromptKind { ListingAlertPrompt = 1, NoticePrompt = 8, MessagePrompt = 9, ListingPrompt = 14 };

enum InvitationState { InvitationPending = 0, InvitationAccepted = 1, InvitationRefused = 2 };

const QStringList &attachmentSuffixes()
{
    static const QStringList suffixes{"doc", "docx", "pdf", "xls", "xlsx", "ppt", "pptx", "zip", "rar"};
    return suffixes;
}


QString fixedNow(qint64 offset = 0)
{
    return QString::fromLatin1(demotime::fixed(demotime::nowSeconds() + offset));
}


QString attachmentUrl(const QString &root, int id, const QString &token)
{
    return root + QStringLiteral("files/attachment?id=%1&key=%2").arg(id).arg(token);
}

QString newToken()
{
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(words), sizeof words).toHex());
}

// Comma-separated decimal ids; false when any part is no positive number.
bool parseIds(const QString &text, QList<int> *ids)
{
    ids->clear();
    const QStringList parts = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        bool ok = false;
        const int id = part.trimmed().toInt(&ok);
        if (!ok || id <= 0)
            return false;
        ids->append(id);
    }
    return true;
}

// A one-page PDF in the standard fonts, for the attachments of the seeded
// notices: lines of plain ASCII text.
QByteArray smallPdf(const QList<QByteArray> &lines)
{
    QByteArray stream = "BT /F1 20 Tf 72 770 Td";
    for (int i = 0; i < lines.size(); ++i) {
        QByteArray line = lines.at(i);
        line.replace('\\', "\\\\").replace('(', "\\(").replace(')', "\\)");
        stream += i == 0 ? " (" + line + ") Tj /F1 12 Tf"
                         : " 0 -" + QByteArray(i == 1 ? "34" : "20") + " Td (" + line + ") Tj";
    }
    stream += " ET";
    const QList<QByteArray> objects{
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R "
        "/Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Length " + QByteArray::number(stream.size()) + " >>\nstream\n" + stream + "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    };
    QByteArray pdf = "%PDF-1.4\n";
    QList<int> offsets;
    for (int i = 0; i < objects.size(); ++i) {
        offsets << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects.at(i) + "\nendobj\n";
    }
    const int xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (int offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
           + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

// The districts the client's own city list names for a city, as the picker
// takes them: made-up ids, no areas.
QJsonArray listedDistricts(int cityId)
{
    static const QJsonArray cities = [] {
        registerWorkbenchFiles();
        QFile file(QStringLiteral(":/standin/data/city.json"));
        return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).array() : QJsonArray();
    }();
    for (const QJsonValue &city : cities) {
        if (city.toObject().value(QLatin1String("cityid")).toInt() != cityId)
            continue;
        QJsonArray list;
        const QJsonArray names = city.toObject().value(QLatin1String("district")).toArray();
        for (int i = 0; i < names.size(); ++i)
            list.append(
                QJsonObject{{"id", cityId * 100 + i + 1}, {"name", names.at(i).toString()}, {"area", QJsonArray()}});
        return list;
    }
    return QJsonArray();
}

// ---------------------------------------------------------------------------
// The first history of a new database.

struct Member
{
    int id = 0;
    QString name;
    int storeId = 0;
    QString storeName;
    QString job;
    bool joined = true;   // false while still invited (邀请中)
};

class Seeder
{
public:
    Seeder(DemoConnection &connection, int companyId, QString *error)
        : m_connection(connection)
        , m_query(connection.database())
        , m_companyId(companyId)
        , m_error(error)
    {
    }

    bool seed()
    {
        return loadStaff() && addInvitedAccount() && addMessages() && addSuggestions() && addInvitation()
               && addListingPrompts();
    }

private:
    bool exec(const QString &sql, const QVariantList &values = QVariantList())
    {
        return runQuery(m_query, sql, values, m_error);
    }

    bool loadStaff()
    {
        // The invitation states first: a notice of who joined names no one
        // the staff page shows as still invited.
        if (!admin::prepareStaffAdmin(m_connection)) {
            if (m_error)
                *m_error = QStringLiteral("the staff states could not be made");
            return false;
        }
        if (!exec(QStringLiteral("select staff.id, staff.name, staff.storeid, store.name, job.name, (")
                      + detail::joinedStaff()
                      + QStringLiteral(") from staff left join store on store.id = staff.storeid left join job on "
                                       "job.id = staff.jobid where staff.state = 1 and staff.companyid = ? "
                                       "order by staff.id"),
                  {m_companyId}))
            return false;
        while (m_query.next()) {
            m_staff.append({m_query.value(0).toInt(), m_query.value(1).toString(), m_query.value(2).toInt(),
                            m_query.value(3).toString(), m_query.value(4).toString(), m_query.value(5).toBool()});
        }
        m_query.finish();
        if (m_staff.isEmpty()) {
            if (m_error)
                *m_error = QStringLiteral("the demo company has no staff");
            return false;
        }
        return true;
    }

    // The first member holding job, or the demo account.
    Member holding(const QString &job, int skip = 0) const
    {
        for (const Member &member : m_staff) {
            if (member.job == job && skip-- == 0)
                return member;
        }
        return m_staff.first();
    }

    Member demo() const
    {
        for (const Member &member : m_staff) {
            if (member.id == DemoGenerator::kDemoStaffId)
                return member;
        }
        return m_staff.first();
    }

    bool addInvitedAccount()
    {
        if (!exec(QStringLiteral("select 1 from staff where phone = ?"), {QString::fromLatin1(kInvitedPhone)}))
            return false;
        const bool exists = m_query.next();
        m_query.finish();
        if (exists)
            return true;
        if (!exec(QStringLiteral("select max(id) from staff")) || !m_query.next())
            return false;
        m_invitedId = m_query.value(0).toInt() + 1;
        m_query.finish();
        const QString salt = QString::number(QRandomGenerator::system()->generate64(), 16);
        // An independent agent: an account without a company.
        return exec(QStringLiteral("insert into staff(id, storeid, jobid, name, phone, sex, salt, password, "
                                   "headerphoto, quyustore, money, entrytime, state, companyid) "
                                   "values(?,0,0,?,?,1,?,?,'','',0,?,1,0)"),
                    {m_invitedId, QString::fromUtf8(kInvitedName), QString::fromLatin1(kInvitedPhone), salt,
                     DemoGenerator::passwordHash(salt, QString::fromLatin1(DemoGenerator::kDemoPassword)),
                     fixedNow(-40 * kDay)});
    }

    int addAttachment(int staffId, const QString &name, const QByteArray &data, qint64 at)
    {
        if (!exec(QStringLiteral("insert into attachment(staffid, name, size, token, data, time) values(?,?,?,?,?,?)"),
                  {staffId, name, data.size(), newToken(), data, QString::fromLatin1(demotime::fixed(at))}))
            return 0;
        return m_query.lastInsertId().toInt();
    }

    // A message to recipients; read holds those who have read it already.
    int addMessage(int kind, const Member *author, const QString &title, const QString &content, qint64 at,
                   const QList<int> &recipients, const QSet<int> &read, bool top = false, int attachmentId = 0,
                   const QStringList &pictures = QStringList())
    {
        if (!exec(
                QStringLiteral("insert into message(kind, companyid, authorid, author, title, content, top, "
                               "attachmentid, pictures, time) values(?,?,?,?,?,?,?,?,?,?)"),
                {kind, author ? m_companyId : 0, author ? author->id : 0,
                 author ? author->name : QStringLiteral("系统"), title, content, top ? 1 : 0, attachmentId,
                 QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(pictures)).toJson(QJsonDocument::Compact)),
                 QString::fromLatin1(demotime::fixed(at))}))
            return 0;
        const int id = m_query.lastInsertId().toInt();
        for (int staffId : recipients) {
            if (!exec(QStringLiteral("insert or ignore into recipient(messageid, staffid, read) values(?,?,?)"),
                      {id, staffId, read.contains(staffId) ? 1 : 0}))
                return 0;
        }
        return id;
    }

    bool addPrompt(int staffId, int type, const QString &tag, const QString &colour, const QString &text, int targetId,
                   int targetType, qint64 at)
    {
        return exec(QStringLiteral("insert into prompt(staffid, type, tag, bgcolor, des, targetid, targettype, time, "
                                   "read) values(?,?,?,?,?,?,?,?,0)"),
                    {staffId, type, tag, colour, text, targetId, targetType, QString::fromLatin1(demotime::fixed(at))});
    }

    bool addMessages()
    {
        const qint64 now = demotime::nowSeconds();
        const Member me = demo();
        const Member clerk = holding(QStringLiteral("行政文员"));
        const Member areaManager = holding(QStringLiteral("区域经理"));
        const Member storeManager = holding(QStringLiteral("店长"));
        const Member agent = holding(QStringLiteral("置业顾问"));
        const Member agent2 = holding(QStringLiteral("置业顾问"), 1);
        Member newcomer = m_staff.last();
        for (const Member &member : m_staff) {
            if (member.joined)
                newcomer = member;
        }
        QList<int> everyone;
        QList<int> storeManagers;
        for (const Member &member : m_staff) {
            everyone << member.id;
            if (member.job == QStringLiteral("店长"))
                storeManagers << member.id;
        }
        // Colleagues have read the older notices; the demo account still has a few to open.
        QSet<int> allRead(everyone.begin(), everyone.end());
        QSet<int> othersRead = allRead;
        othersRead.remove(me.id);

        const QList<int> justMe{me.id};
        bool ok = addMessage(SystemMessage, nullptr, QStringLiteral("欢迎使用 Domora 房产经纪管理系统"),
                             QStringLiteral("您好，%1！\n\n房源本、客户本、小区和地图找房都已为%2准备好。"
                                            "左侧快捷栏可以拖动排序，右键可移除；更多应用在\"更多功能\"中添加。\n\n"
                                            "如有问题，请拨打客服电话 400-820-5566。")
                                 .arg(me.name, QStringLiteral("贵公司")),
                             now - 60 * kDay, justMe, {me.id})
                  && addMessage(SystemMessage, nullptr, QStringLiteral("房源本数据同步完成"),
                                QStringLiteral("本机的房源本已与公司房源库同步完成，离线时也可以查询房源。"),
                                now - 26 * kHour, justMe, {me.id})
                  && addMessage(SystemMessage, nullptr, QStringLiteral("公司服务将于 30 天后到期"),
                                QStringLiteral("贵公司的 Domora 服务将于 30 天后到期。为不影响门店正常使用，"
                                               "请及时在\"更多功能 - 应用中心\"中续费。"),
                                now - 2 * kDay - 3 * kHour, justMe, {});
        const int joined =
            addMessage(SystemMessage, nullptr, QStringLiteral("新同事加入：%1").arg(newcomer.name),
                       QStringLiteral("%1已加入%2，职位：%3。").arg(newcomer.name, newcomer.storeName, newcomer.job),
                       now - 5 * kHour, justMe, {});
        ok = ok && joined > 0;

        const int rosterFile =
            addAttachment(clerk.id, QStringLiteral("节假日值班表.pdf"),
                          smallPdf({"Holiday duty roster", "Every store keeps two agents on duty, 09:00 - 18:00.",
                                    "Store managers confirm their roster with the office by Friday.",
                                    "Keys and contracts stay in the store safe over the holiday."}),
                          now - 3 * kDay);
        const int holiday = addMessage(
            NoticeMessage, &clerk, QStringLiteral("关于节假日放假及值班安排的通知"),
            QStringLiteral(
                "各门店：\n\n节假日期间公司放假三天，各门店每天须安排两名置业顾问值班（9:00-18:00），"
                "值班表见附件。值班期间的带看、签约请在系统中及时登记。\n\n请各店长于本周五前确认本店值班人员。"),
            now - 3 * kDay, everyone, othersRead, true, rosterFile);
        const int sprint =
            addMessage(NoticeMessage, &me, QStringLiteral("业绩冲刺月：成交奖励加码"),
                       QStringLiteral("本月为公司业绩冲刺月：\n1. 每成交一单，额外奖励 500 元；\n"
                                      "2. 门店团队 PK，冠军门店奖励团建基金 5000 元；\n"
                                      "3. 个人成交前三名另有现金奖励。\n\n以月底系统成交数据为准，祝大家开单大吉！"),
                       now - 6 * kDay, everyone, allRead, false, 0,
                       {QStringLiteral("notice/sprint.png"), QStringLiteral("notice/ranking.png")});
        const int inspection =
            addMessage(NoticeMessage, &areaManager, QStringLiteral("门店 5S 检查结果公示"),
                       QStringLiteral("上周对各门店进行了 5S 检查：%1 得分最高，橱窗房源卡片更新及时；"
                                      "个别门店的钥匙柜登记不完整，请于本周内整改。")
                           .arg(storeManager.storeName),
                       now - 9 * kDay, everyone, allRead);
        const int contractNotice = addMessage(
            NoticeMessage, &clerk, QStringLiteral("新版《房屋出售委托协议》启用说明"),
            QStringLiteral(
                "自下月 1 日起启用新版《房屋出售委托协议》，旧版协议不再使用。新版增加了钥匙委托和独家期限条款，"
                "签约前请向业主说明。"),
            now - 14 * kDay, everyone, allRead);
        ok = ok && rosterFile > 0 && holiday > 0 && sprint > 0 && inspection > 0 && contractNotice > 0;

        const int priceCut =
            addMessage(BoardMessage, &storeManager, QStringLiteral("%1：业主同意降价").arg(storeManager.storeName),
                       QStringLiteral("陈总，上周带看的那套三居业主同意降价 5 万，客户今晚想再看一次，"
                                      "我这边安排%1陪同，您看合同是否需要您到场？")
                           .arg(agent.name),
                       now - 40 * kMinute, justMe, {});
        const int viewing =
            addMessage(BoardMessage, &agent, QStringLiteral("明天的带看改到下午三点"),
                       QStringLiteral("客户临时有会，明天上午十点的带看改到下午三点，钥匙我上午先去门店取。"),
                       now - 3 * kHour, justMe, {});
        const int badges = addMessage(BoardMessage, &clerk, QStringLiteral("新工牌已到"),
                                      QStringLiteral("本月新员工的工牌已经到了，请各店长到前台领取。"), now - 2 * kDay,
                                      {me.id, storeManager.id}, {me.id, storeManager.id});
        const int review =
            addMessage(BoardMessage, &me, QStringLiteral("请提交本月业绩复盘"),
                       QStringLiteral("各位店长：请于周五前提交本月业绩复盘，重点说明带看转化和房源维护情况。"),
                       now - 4 * kDay, storeManagers, QSet<int>(storeManagers.begin(), storeManagers.end()));
        const int thanks =
            addMessage(BoardMessage, &agent2, QStringLiteral("谢谢陈总"),
                       QStringLiteral("谢谢陈总上次的谈判指导，客户已经交了定金！"), now - 8 * kDay, justMe, {me.id});
        ok = ok && priceCut > 0 && viewing > 0 && badges > 0 && review > 0 && thanks > 0;

        const QString orange = QStringLiteral("#FF8A00");
        ok = ok
             && addPrompt(me.id, MessagePrompt, QStringLiteral("留言"), orange,
                          QStringLiteral("%1给您留言：%2").arg(storeManager.name, QStringLiteral("业主同意降价")),
                          priceCut, BoardMessage, now - 40 * kMinute)
             && addPrompt(me.id, MessagePrompt, QStringLiteral("留言"), orange,
                          QStringLiteral("%1给您留言：%2").arg(agent.name, QStringLiteral("明天的带看改到下午三点")),
                          viewing, BoardMessage, now - 3 * kHour)
             && addPrompt(me.id, NoticePrompt, QStringLiteral("公告"), QStringLiteral("#1E78E6"),
                          QStringLiteral("新公告：关于节假日放假及值班安排的通知"), holiday, NoticeMessage,
                          now - 3 * kDay)
             && addPrompt(me.id, MessagePrompt, QStringLiteral("消息"), QStringLiteral("#8C96A8"),
                          QStringLiteral("新同事加入：%1").arg(newcomer.name), joined, SystemMessage, now - 5 * kHour);
        return ok;
    }

    bool addListingPrompts()
    {
        const qint64 now = demotime::nowSeconds();
        if (!exec(QStringLiteral("select id, name from house where types = 0 order by lasttime desc limit 1")))
            return false;
        const bool listed = m_query.next();
        const int listing = listed ? m_query.value(0).toInt() : 0;
        const QString estate = listed ? m_query.value(1).toString() : QString();
        m_query.finish();
        bool ok =
            addPrompt(DemoGenerator::kDemoStaffId, ListingAlertPrompt, QStringLiteral("房源"),
                      QStringLiteral("#16A05D"), QStringLiteral("房源本有 3 条新的房源提醒"), 0, 0, now - 90 * kMinute);
        if (ok && listed) {
            ok =
                addPrompt(DemoGenerator::kDemoStaffId, ListingPrompt, QStringLiteral("房源"), QStringLiteral("#16A05D"),
                          QStringLiteral("%1的房源刚刚更新了价格").arg(estate), listing, 0, now - 20 * kMinute);
        }
        return ok;
    }

    bool addSuggestions()
    {
        const qint64 now = demotime::nowSeconds();
        const auto at = [now](qint64 before) { return QString::fromLatin1(demotime::fixed(now - before)); };
        const QList<QVariantList> rows{
            {DemoGenerator::kDemoStaffId, QStringLiteral("希望房源本能按楼层筛选，带看前找低楼层房源很费时间。"),
             at(30 * kDay), 1,
             QStringLiteral("感谢您的建议！按楼层筛选已在新版本上线，在房源本的\"更多条件\"中可以找到。"),
             at(25 * kDay)},
            {DemoGenerator::kDemoStaffId, QStringLiteral("地图找房时，个别小区的边界显示不全。"), at(10 * kDay), 1,
             QStringLiteral("已转技术同事排查，预计下个版本修复，感谢反馈。"), at(9 * kDay)},
            {DemoGenerator::kDemoStaffId, QStringLiteral("客户本导出 Excel 时，希望能带上最近三次的跟进记录。"),
             at(2 * kDay), 0, QString(), QString()},
        };
        for (const QVariantList &row : rows) {
            if (!exec(QStringLiteral("insert into feedback(staffid, content, time, status, recontent, retime) "
                                     "values(?,?,?,?,?,?)"),
                      row))
                return false;
        }
        return true;
    }

    bool addInvitation()
    {
        if (m_invitedId == 0)
            return true;   // the account was there already, with its own history
        const qint64 now = demotime::nowSeconds();
        const Member me = demo();
        if (!exec(QStringLiteral("select id, name from store where companyid = ? order by id limit 1"), {m_companyId})
            || !m_query.next())
            return false;
        const int storeId = m_query.value(0).toInt();
        const QString storeName = m_query.value(1).toString();
        m_query.finish();
        QString companyName;
        if (exec(QStringLiteral("select name from company where id = ?"), {m_companyId}) && m_query.next())
            companyName = m_query.value(0).toString();
        m_query.finish();
        const QList<int> justThem{m_invitedId};
        const int welcome = addMessage(SystemMessage, nullptr, QStringLiteral("欢迎使用 Domora 房产经纪管理系统"),
                                       QStringLiteral("您好！您当前是独立经纪人，加入公司后即可使用公司的房源和客户。"),
                                       now - 40 * kDay, justThem, {m_invitedId});
        const int invited = addMessage(SystemMessage, nullptr, QStringLiteral("%1邀请您加入").arg(companyName),
                                       QStringLiteral("%1（%2）邀请您加入%3。登录后在弹出的提示中选择同意或拒绝。")
                                           .arg(me.name, companyName, storeName),
                                       now - kDay, justThem, {});
        return welcome > 0 && invited > 0
               && exec(QStringLiteral("insert into invitation(companyid, storeid, inviterid, phone, time, state) "
                                      "values(?,?,?,?,?,?)"),
                       {m_companyId, storeId, me.id, QString::fromLatin1(kInvitedPhone),
                        QString::fromLatin1(demotime::fixed(now - kDay)), InvitationPending})
               && addPrompt(m_invitedId, MessagePrompt, QStringLiteral("邀请"), QStringLiteral("#FF8A00"),
                            QStringLiteral("%1邀请您加入%2").arg(me.name, storeName), invited, SystemMessage,
                            now - kDay);
    }

    DemoConnection &m_connection;
    QSqlQuery m_query;
    int m_companyId;
    QString *m_error;
    QVector<Member> m_staff;
    int m_invitedId = 0;
};

// Seconds since the epoch of a fixed-width wall-clock time, as the client
// reads them out of "/Date(ms)/".
qint64 epochSeconds(const QString &fixedTime)
{
    const QDateTime wall = QDateTime::fromSecsSinceEpoch(demotime::parse(fixedTime), Qt::UTC);
    return QDateTime(wall.date(), wall.time(), Qt::LocalTime).toSecsSinceEpoch();
}

// ---------------------------------------------------------------------------
// The paths.

// What the paths need of the company: its database, and who asks.
using UserWork = std::function<Reply(DemoConnection &connection, const QVariantMap &user)>;
struct Access
{
    // Runs work for the signed-in user of request; code 400 without one.
    std::function<Reply(const Request &request, const UserWork &work)> asUser;
    // Runs work for whoever asks.
    std::function<Reply(const std::function<Reply(DemoConnection &connection)> &work)> anyone;
};

int staffId(const QVariantMap &user)
{
    return user.value(QStringLiteral("id")).toInt();
}

int companyOf(const QVariantMap &user)
{
    return user.value(QStringLiteral("companyid")).toInt();
}

// An app list the app centre's settings stored (the company's quick bar, a
// job's apps): its items, none while nothing is stored.
QJsonArray storedAppItems(DemoConnection &connection, const QString &sql, const QVariant &key)
{
    QSqlQuery query(connection.database());
    if (!runQuery(query, sql, {key}) || !query.next())
        return QJsonArray();
    return QJsonDocument::fromJson(query.value(0).toString().toUtf8()).array();
}

// The user's own bar, else the company's quick bar once a manager set it,
// else the built-in one; apps the user's job is set not to show are left out.
QList<int> barOf(DemoConnection &connection, const QVariantMap &user)
{
    QSqlQuery query(connection.database());
    QList<int> ids;
    bool own = false;
    if (runQuery(query, QStringLiteral("select apps from appnav where staffid = ?"), {staffId(user)}) && query.next())
        own = parseIds(query.value(0).toString(), &ids);
    query.finish();
    if (!own) {
        const QJsonArray company = storedAppItems(
            connection, QStringLiteral("select appitem from acappconfig where companyid = ?"), companyOf(user));
        for (const QJsonValue &item : company) {
            if (item.toObject().value(QStringLiteral("choose")).toBool())
                ids << item.toObject().value(QStringLiteral("id")).toInt();
        }
        const bool manager = user.value(QStringLiteral("ismanager")).toInt() == 1;
        if (ids.isEmpty())
            ids = defaultBar(manager);
        // The quick bar cannot offer the management page: managers keep it.
        else if (manager)
            ids.insert(ids.indexOf(21) + 1, 33);
    }
    const QJsonArray job = storedAppItems(connection, QStringLiteral("select appitem from acjobapps where jobid = ?"),
                                          user.value(QStringLiteral("jobid")));
    for (const QJsonValue &item : job) {
        if (!item.toObject().value(QStringLiteral("choose")).toBool())
            ids.removeAll(item.toObject().value(QStringLiteral("id")).toInt());
    }
    return ids;
}

Reply appBar(const Access &a, const Request &request)
{
    return a.asUser(request, [&](DemoConnection &connection, const QVariantMap &user) {
        const QString root = requestRoot(request);
        QJsonArray list;
        for (int id : barOf(connection, user)) {
            const App *app = appOf(id);
            if (!app)
                continue;
            list.append(QJsonObject{{"id", app->id},
                                    {"name", QString::fromUtf8(app->name)},
                                    {"picture", root + QStringLiteral("appicon/%1.png").arg(QLatin1String(app->icon))},
                                    {"sort", list.size() + 1}});
        }
        return done(list);
    });
}

Reply saveAppBar(const Access &a, const Request &request)
{
    QList<int> ids;
    if (!parseIds(request.field(QStringLiteral("apps")), &ids) || ids.isEmpty())
        return refused(QStringLiteral("应用列表有误"));
    if (ids.size() > kMaxBarApps)
        return refused(QStringLiteral("左侧快捷栏添加个数已达上限"));
    QSet<int> seen;
    QStringList texts;
    for (int id : qAsConst(ids)) {
        if (!appOf(id))
            return refused(QStringLiteral("应用不存在"));
        if (seen.contains(id))
            return refused(QStringLiteral("该应用已经添加过了"));
        seen.insert(id);
        texts << QString::number(id);
    }
    return a.asUser(request, [&](DemoConnection &connection, const QVariantMap &user) {
        QSqlQuery query(connection.database());
        QString error;
        if (!runQuery(query, QStringLiteral("insert or replace into appnav(staffid, apps) values(?,?)"),
                 {staffId(user), texts.join(QLatin1Char(','))}, &error))
            return failed(error);
        return done();
    });
}

// The message centre's list: what the user received, or in history mode what
// the user published, one page of 20, pinned first and newest first.
// The recipients' ids of a message, joined with ",".
QString viewersOf(DemoConnection &connection, int message)
{
    QSqlQuery query(connection.database());
    QStringList ids;
    if (runQuery(query, QStringLiteral("select staffid from recipient where messageid = ? order by staffid"), {message})) {
        while (query.next())
            ids << query.value(0).toString();
    }
    return ids.join(QLatin1Char(','));
}

Reply messageList(const Access &a, const Request &request)
{
    const QString typeText = request.field(QStringLiteral("type"));
    bool ok = true;
    const int kind = typeText.isEmpty() ? -1 : typeText.toInt(&ok);
    if (!ok || kind < -1 || kind > BoardMessage)
        return refused(QStringLiteral("消息类型有误"));
    const ListPage page = listPageOf(request, kPageSize, kPageSize);
    const bool history = request.field(QStringLiteral("history")) == QLatin1String("1");
    return a.asUser(request, [&](DemoConnection &connection, const QVariantMap &user) {
        QString sql = history
                          ? QStringLiteral("select m.id, m.kind, m.title, m.author, m.time, 1 from message m "
                                           "where m.authorid = ?")
                          : QStringLiteral("select m.id, m.kind, m.title, m.author, m.time, r.read from recipient r "
                                           "join message m on m.id = r.messageid where r.staffid = ?");
        QVariantList values{staffId(user)};
        if (kind >= 0) {
            sql += QStringLiteral(" and m.kind = ?");
            values << kind;
        }
        sql += QStringLiteral(" order by m.top desc, m.time desc, m.id desc limit ? offset ?");
        values << page.size << page.offset();
        QSqlQuery query(connection.database());
        QString error;
        if (!runQuery(query, sql, values, &error))
            return failed(error);
        QJsonArray list;
        while (query.next()) {
            list.append(QJsonObject{{"id", query.value(0).toInt()},
                                    {"type", kindName(query.value(1).toInt())},
                                    {"title", query.value(2).toString()},
                                    {"author", query.value(3).toString()},
                                    {"time", demotime::serverForm(query.value(4).toString())},
                                    {"status", query.value(5).toInt()}});
        }
        return done(list);
    });
}

// Marks messages read for a user, with the prompts that point at them.
bool markRead(DemoConnection &connection, int user, const QList<int> &messages, QString *error)
{
    QSqlQuery query(connection.database());
    for (int id : messages) {
        if (!runQuery(query, QStringLiteral("update recipient set read = 1 where staffid = ? and messageid = ?"), {user, id},
                 error)
            || !runQuery(query,
                    QStringLiteral("update prompt set read = 1 where staffid = ? and targetid = ? and type in (?,?)"),
                    {user, id, NoticePrompt, MessagePrompt}, error))
            return false;
    }
    return true;
}

Reply messageDetail(const Access &a, const Request &request)
{
    bool ok = false;
    const int id = request.field(QStringLiteral("id")).toInt(&ok);
    if (!ok || id <= 0)
        return refused(QStringLiteral("消息不存在或已删除"));
    return a.asUser(request, [&](DemoConnection &connection, const QVariantMap &user) {
        QSqlQuery query(connection.database());
        QString error;
        if (!runQuery(
                query,
                QStringLiteral("select m.kind, m.author, m.time, m.title, m.content, m.pictures, a.id, a.name, a.size, "
                               "a.token, m.cauthor, m.storeid, m.authorid from message m left join attachment a on "
                               "a.id = m.attachmentid where m.id = ? and ((m.kind <> ? and m.authorid = ?) or "
                               "exists(select 1 from recipient r where r.messageid = m.id and r.staffid = ?))"),
                {id, int(NoticeMessage), staffId(user), staffId(user)}, &error))
            return failed(error);
        if (!query.next())
            return refused(QStringLiteral("消息不存在或已删除"));
        const QString root = requestRoot(request);
        QJsonArray pictures;
        for (const QJsonValue &picture : QJsonDocument::fromJson(query.value(5).toString().toUtf8()).array())
            pictures.append(root + picture.toString());
        const QString cauthor = query.value(10).toString();
        const int noticeStore = query.value(11).toInt();
        const bool own = query.value(12).toInt() == staffId(user);
        QJsonObject attachment;
        if (!query.value(6).isNull() && query.value(6).toInt() > 0) {
            attachment = QJsonObject{{"name", query.value(7).toString()},
                                     {"size", QString::number(query.value(8).toLongLong())},
                                     {"url", attachmentUrl(root, query.value(6).toInt(), query.value(9).toString())}};
        }
        const QJsonObject detail{{"id", id},
                                 {"type", kindName(query.value(0).toInt())},
                                 {"author", query.value(1).toString()},
                                 {"time", demotime::serverForm(query.value(2).toString())},
                                 {"title", query.value(3).toString()},
                                 {"content", query.value(4).toString()},
                                 {"picture", pictures},
                                 {"attachment", attachment},
                                 {"cauthor", cauthor},
                                 {"storeid", noticeStore},
                                 {"own", own},
                                 {"viewer", viewersOf(connection, id)}};
        query.finish();
        // Opening a message reads it.
        if (!markRead(connection, staffId(user), {id}, &error))
            return failed(error);
        return done(detail);
    });
}

Reply clearRead(const Access &a, const Request &request)
{
    QList<int> ids;
    if (!parseIds(request.field(QStringLiteral("ids")), &ids))
        return refused(QStringLiteral("消息编号有误"));
    if (ids.isEmpty())
        return refused(QStringLiteral("请选择消息后再标记已读！"));
    return a.asUser(request, [&](DemoConnection &connection, const QVariantMap &user) {
        QSqlDatabase db = connection.database();
        beginWork(db);
        QString error;
        if (!markRead(connection, staffId(user), ids, &error)) {
            rollbackWork(db);
            return failed(error);
        }
        commitWork(db);
        return done();
    });
}

// The attachment an address of ours names, when user uploaded it: its id, else 0.
int attachmentOf(DemoConnection &connection, const QString &address, int user)
{
    const QUrlQuery query(QUrl(address).query());
    bool ok = false;
    const int id = query.queryItemValue(QStringLiteral("id")).toInt(&ok);
    const QString token = query.queryItemValue(QStringLiteral("key"));
    if (!ok || id <= 0 || token.isEmpty() || !QUrl(address).path().endsWith(QLatin1String("/files/attachment")))
        return 0;
    QSqlQuery lookup(connection.database());
    return runQuery(lookup, QStringLiteral("select 1 from attachment where id = ? and token = ? and staffid = ?"),
               {id, token, user})
                   && lookup.next()
               ? id
               : 0;
}

constexpr int kMaxAuthorLength = 20;
constexpr int kMaxNoticePictures = 30;
enum NoticeRight { PublishNotice = 46, ModifyNotice = 49, DeleteNotice = 50 };

// A notice's pictures: addresses of this server (an upload's answer), kept
// without the server's root; nothing else may stand in a notice.
bool noticePictures(const Request &request, QStringList *pictures)
{
    const QString root = requestRoot(request);
    const QStringList parts = request.field(QStringLiteral("picture")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (parts.size() > kMaxNoticePictures)
        return false;
    for (const QString &part : parts) {
        const QString address = part.trimmed();
        if (!address.startsWith(root) || address.size() == root.size() || address.contains(QLatin1String("..")))
            return false;
        *pictures << address.mid(root.size());
    }
    return true;
}

QString picturesJson(const QStringList &pictures)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(pictures)).toJson(QJsonDocument::Compact));
}

// Why the user may not publish a notice to these colleagues; empty when he
// may. Item 46 decides (or the item given), within its range: the company,
// the own store, the managed area or only himself.
QString publishRefusal(DemoConnection &connection, const QVariantMap &user, const QList<int> &recipients,
                       int item = PublishNotice)
{
    if (detailpages::isManagerUser(user))
        return QString();
    const detailpages::RightGrant grant = detailpages::rightOf(connection, user, item);
    if (!grant.selected)
        return QStringLiteral("您没有发布公告的权限！");
    if (grant.range == 0)
        return QString();
    const QList<int> area = areaStores(user);
    QSqlQuery query(connection.database());
    for (int recipient : recipients) {
        if (!runQuery(query, QStringLiteral("select storeid from staff where id = ?"), {recipient}) || !query.next())
            return QStringLiteral("接收者不是本公司员工");
        const int store = query.value(0).toInt();
        query.finish();
        const bool within = (grant.range == 1 && store == user.value(QStringLiteral("storeid")).toInt())
                            || (grant.range == 2 && recipient == staffId(user))
                            || (grant.range == 3 && area.contains(store));
        if (!within)
            return QStringLiteral("发送范围超出了您的公告权限范围！");
    }
    return QString();
}

// The first column of the rows the statement reads, as ids.
bool idsOf(DemoConnection &connection, const QString &sql, const QVariantList &values, QSet<int> *ids, QString *error)
{
    QSqlQuery query(connection.database());
    if (!runQuery(query, sql, values, error))
        return false;
    while (query.next())
        ids->insert(query.value(0).toInt());
    return true;
}

// The company's members: joined, not gone.
bool colleaguesOf(DemoConnection &connection, int company, QSet<int> *ids, QString *error)
{
    return idsOf(connection, QStringLiteral("select id from staff where companyid = ? and ") + joinedStaff(QString()),
                 {company}, ids, error);
}

// Whether item (49 modify, 50 delete) lets the user change this notice of
// his company: a manager always; else by the item's range, the company,
// the notice's store, the managed area or the notices he published.
bool mayChangeNotice(DemoConnection &connection, const QVariantMap &user, int item, int store, int author)
{
    if (detailpages::isManagerUser(user))
        return true;
    const detailpages::RightGrant grant = detailpages::rightOf(connection, user, item);
    if (!grant.selected)
        return false;
    switch (grant.range) {
    case 0: return true;
    case 1: return store > 0 && store == user.value(QStringLiteral("storeid")).toInt();
    case 2: return author == staffId(user);
    case 3: return areaStores(user).contains(store);
    default: return false;
    }
}

// The notice of the user's company with that id: its store and author;
// false when there is none.
bool noticeOf(DemoConnection &connection, const QVariantMap &user, int id, int *store, int *author)
{
    QSqlQuery query(connection.database());
    if (!runQuery(query, QStringLiteral("select storeid, authorid from message where id = ? and kind = ? and "
                                        "companyid = ?"),
                  {id, int(NoticeMessage), companyOf(user)})
        || !query.next())
        return false;
    *store = query.value(0).toInt();
    *author = query.value(1).toInt();
    return true;
}

Reply editNotice(const Access &a, const Request &request)
{
    bool ok = false;
    const int id = request.field(QStringLiteral("id")).toInt(&ok);
    if (!ok || id <= 0)
        return refused(QStringLiteral("公告不存在或已删除"));
    QList<int> viewers;
    if (!parseIds(request.field(QStringLiteral("viewer")), &viewers) || viewers.isEmpty())
        return refused(QStringLiteral("请选择接收者！"));
    const QString title = request.field(QStringLiteral("title"));
    const QString content = request.field(QStringLiteral("content"));
    const QString cauthor = request.field(QStringLiteral("cauthor"));
    if (title.trimmed().isEmpty())
        return refused(QStringLiteral("请填写标题！"));
    if (content.trimmed().isEmpty())
        return refused(QStringLiteral("请填写内容！"));
    if (fieldrules::characterCount(title) > kMaxTitleLength || fieldrules::characterCount(content) > kMaxTextLength || fieldrules::characterCount(cauthor) > kMaxAuthorLength)
        return refused(QStringLiteral("公告内容过长"));
    QStringList pictures;
    if (!noticePictures(request, &pictures))
        return refused(QStringLiteral("公告图片有误，请重新上传"));
    return a.asUser(request, [&](DemoConnection &connection, const QVariantMap &user) {
        int store = 0, author = 0;
        if (!noticeOf(connection, user, id, &store, &author))
            return refused(QStringLiteral("公告不存在或已删除"));
        if (!mayChangeNotice(connection, user, ModifyNotice, store, author))
            return refused(QStringLiteral("您没有修改该公告的权限！"));
        QSqlQuery query(connection.database());
        QString error;
        QSet<int> colleagues;
        if (!colleaguesOf(connection, companyOf(user), &colleagues, &error))
            return failed(error);
        for (int viewer : qAsConst(viewers)) {
            if (!colleagues.contains(viewer))
                return refused(QStringLiteral("接收者不是本公司员工"));
        }
        // Recipients the notice has keep it, whoever changes it; one added
        // must be within the editor's reach: his right to publish, or
        // without it his right to modify, as the editor offers them.
        QSet<int> had;
        if (!idsOf(connection, QStringLiteral("select staffid from recipient where messageid = ?"), {id}, &had, &error))
            return failed(error);
        QList<int> added;
        for (int viewer : qAsConst(viewers)) {
            if (!had.contains(viewer))
                added << viewer;
        }
        if (!added.isEmpty()) {
            const bool publishes = detailpages::rightOf(connection, user, PublishNotice).selected;
            const QString refusal =
                publishRefusal(connection, user, added, publishes ? PublishNotice : ModifyNotice);
            if (!refusal.isEmpty())
                return refused(refusal);
        }
        QSqlDatabase db = connection.database();
        beginWork(db);
        bool done_ = runQuery(query, QStringLiteral("update message set title = ?, content = ?, cauthor = ?, "
                                                    "pictures = ? where id = ?"),
                              {title, storedAddress(content, request), cauthor, picturesJson(pictures), id}, &error);
        QStringList kept;
        for (int viewer : qAsConst(viewers))
            kept << QString::number(viewer);
        done_ = done_
                && runQuery(query, QStringLiteral("delete from recipient where messageid = ? and staffid not in (%1)")
                                       .arg(kept.join(QLatin1Char(','))),
                            {id}, &error);
        for (int viewer : qAsConst(viewers)) {
            if (!done_)
                break;
            done_ = runQuery(query, QStringLiteral("insert or ignore into recipient(messageid, staffid, read) "
                                                   "values(?,?,?)"),
                             {id, viewer, viewer == staffId(user) ? 1 : 0}, &error);
        }
        if (!done_ || !commitWork(db)) {
            rollbackWork(db);
            return failed(error);
        }
        return done(QJsonObject{{"id", id}});
    });
}

Reply deleteNotice(const Access &a, const Request &request)
{
    bool ok = false;
    const int id = request.field(QStringLiteral("id")).toInt(&ok);
    if (!ok || id <= 0)
        return refused(QStringLiteral("公告不存在或已删除"));
    return a.asUser(request, [&](DemoConnection &connection, const QVariantMap &user) {
        int store = 0, author = 0;
        if (!noticeOf(connection, user, id, &store, &author))
            return refused(QStringLiteral("公告不存在或已删除"));
        if (!mayChangeNotice(connection, user, DeleteNotice, store, author))
            return refused(QStringLiteral("您没有删除该公告的权限！"));
        QSqlQuery query(connection.database());
        QString error;
        QSqlDatabase db = connection.database();
        beginWork(db);
        const bool gone = runQuery(query, QStringLiteral("delete from recipient where messageid = ?"), {id}, &error)
                          && runQuery(query, QStringLiteral("delete from prompt where targetid = ? and type = ?"),
                                      {id, int(NoticePrompt)}, &error)
                          && runQuery(query, QStringLiteral("delete from message where id = ?"), {id}, &error);
        if (!gone || !commitWork(db)) {
            rollbackWork(db);
            return failed(error);
        }
        return done();
    });
}

Reply publish(const Access &a, const Request &request, int kind)
{
    QList<int> viewers;
    if (!parseIds(request.field(QStringLiteral("viewer")), &viewers) || viewers.isEmpty())
        return refused(QStringLiteral("请选择接收者！"));
    const QString title = request.field(QStringLiteral("title"));
    const QString content = request.field(QStringLiteral("content"));
    if (title.trimmed().isEmpty())
        return refused(QStringLiteral("请填写标题！"));
    if (content.trimmed().isEmpty())
        return refused(QStringLiteral("请填写内容！"));
    if (fieldrules::characterCount(title) > kMaxTitleLength)
        return refused(QStringLiteral("标题不能超过%1个字").arg(kMaxTitleLength));
    if (fieldrules::characterCount(content) > kMaxTextLength)
        return refused(QStringLiteral("正文不能超过%1个字").arg(kMaxTextLength));
    const bool top = request.field(QStringLiteral("top")) == QLatin1String("1");
    const QString address = request.field(QStringLiteral("attachment")).trimmed();
    const QString cauthor = request.field(QStringLiteral("cauthor"));
    if (fieldrules::characterCount(cauthor) > kMaxAuthorLength)
        return refused(QStringLiteral("作者不能超过%1个字").arg(kMaxAuthorLength));
    QStringList pictures;
    if (!noticePictures(request, &pictures))
        return refused(QStringLiteral("公告图片有误，请重新上传"));

    return a.asUser(request, [&](DemoConnection &connection, const QVariantMap &user) {
        const int company = companyOf(user);
        if (company == 0)
            return refused(QStringLiteral("您当前未加入任何公司，无法发布"));
        QSqlQuery query(connection.database());
        QString error;
        QSet<int> colleagues;
        if (!colleaguesOf(connection, company, &colleagues, &error))
            return failed(error);
        QList<int> recipients;
        for (int id : qAsConst(viewers)) {
            if (!colleagues.contains(id))
                return refused(QStringLiteral("接收者不是本公司员工"));
            if (!recipients.contains(id))
                recipients << id;
        }
        if (kind == NoticeMessage) {
            const QString refusal = publishRefusal(connection, user, recipients);
            if (!refusal.isEmpty())
                return refused(refusal);
        }
        if (top && recipients.size() < colleagues.size())
            return refused(QStringLiteral("发送范围为所有员工时，才可置顶此公告"));
        int attachmentId = 0;
        if (!address.isEmpty()) {
            attachmentId = attachmentOf(connection, address, staffId(user));
            if (attachmentId == 0)
                return refused(QStringLiteral("附件不存在，请重新上传"));
        }

        QSqlDatabase db = connection.database();
        beginWork(db);
        const QString now = fixedNow();
        bool ok = runQuery(query,
                      QStringLiteral("insert into message(kind, companyid, authorid, author, title, content, top, "
                                     "attachmentid, pictures, time, cauthor, storeid) values(?,?,?,?,?,?,?,?,?,?,?,?)"),
                      {kind, company, staffId(user), user.value(QStringLiteral("name")), title,
                       storedAddress(content, request), top ? 1 : 0,
                       attachmentId, picturesJson(pictures), now, cauthor, user.value(QStringLiteral("storeid")).toInt()},
                      &error);
        const int id = ok ? query.lastInsertId().toInt() : 0;
        const QString author = user.value(QStringLiteral("name")).toString();
        for (int recipient : qAsConst(recipients)) {
            if (!ok)
                break;
            // Authors have read what they wrote.
            ok = runQuery(query, QStringLiteral("insert into recipient(messageid, staffid, read) values(?,?,?)"),
                     {id, recipient, recipient == staffId(user) ? 1 : 0}, &error);
            if (ok && recipient != staffId(user)) {
                ok = runQuery(query,
                         QStringLiteral("insert into prompt(staffid, type, tag, bgcolor, des, targetid, targettype, "
                                        "time, read) values(?,?,?,?,?,?,?,?,0)"),
                         {recipient, kind == NoticeMessage ? NoticePrompt : MessagePrompt,
                          kind == NoticeMessage ? QStringLiteral("公告") : QStringLiteral("留言"),
                          kind == NoticeMessage ? QStringLiteral("#1E78E6") : QStringLiteral("#FF8A00"),
                          kind == NoticeMessage ? QStringLiteral("新公告：%1").arg(title)
                                                : QStringLiteral("%1给您留言：%2").arg(author, title),
                          id, kind, now},
                         &error);
            }
        }
        if (!ok || !commitWork(db)) {
            rollbackWork(db);
            return failed(error);
        }
        return done(QJsonObject{{"id", id}});
    });
}

Reply uploadAttachment(const Access &a, const Request &request)
{
    const FormPart *file = nullptr;
    for (const FormPart &part : request.parts) {
        if (!part.filename.isEmpty()) {
            file = &part;
            break;
        }
    }
    if (!file)
        return refused(QStringLiteral("请选择要上传的文件"));
    // Only the name: no folder the client's machine had it in.
    QString name = file->filename;
    name = name.mid(qMax(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\'))) + 1).trimmed();
    const QString suffix = name.mid(name.lastIndexOf(QLatin1Char('.')) + 1).toLower();
    if (name.isEmpty() || !name.contains(QLatin1Char('.')) || !attachmentSuffixes().contains(suffix))
        return refused(
            QStringLiteral("不支持的文件类型，请上传 doc、docx、pdf、xls、xlsx、ppt、pptx、zip 或 rar 文件"));
    if (file->data.isEmpty())
        return refused(QStringLiteral("文件内容为空"));
    if (file->data.size() >= kMaxAttachmentBytes)
        return refused(QStringLiteral("文件大小超出了限制，请重新选择文件"));
    return a.asUser(request, [&](DemoConnection &connection, const QVariantMap &user) {
        const QString token = newToken();
        QSqlQuery query(connection.database());
        QString error;
        if (!runQuery(query,
                 QStringLiteral("insert into attachment(staffid, name, size, token, data, time) values(?,?,?,?,?,?)"),
                 {staffId(user), name, file->data.size(), token, file->data, fixedNow()}, &error))
            return failed(error);
        const int id = query.lastInsertId().toInt();
        const QString url = attachmentUrl(requestRoot(request), id, token);
        // The address travels as the message: that is where the upload's caller reads it.
        return Reply::envelope(200, QJsonObject{{"id", id}, {"name", name}, {"size", file->data.size()}, {"url", url}},
                               url);
    });
}

// The file itself, for whoever holds its address (the client fetches it
// without the session cookie, as from a file server).
Reply attachmentFile(const Access &a, const Request &request)
{
    bool ok = false;
    const int id = request.queryField(QStringLiteral("id")).toInt(&ok);
    const QString token = request.queryField(QStringLiteral("key"));
    if (!ok || token.isEmpty())
        return Reply::raw(404, "not found");
    return a.anyone([&](DemoConnection &connection) {
        QSqlQuery lookup(connection.database());
        if (!runQuery(lookup, QStringLiteral("select name, data from attachment where id = ? and token = ?"), {id, token})
            || !lookup.next())
            return Reply::raw(404, "not found");
        const QString name = lookup.value(0).toString();
        Reply reply = Reply::raw(200, lookup.value(1).toByteArray(),
                                 QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension).name().toUtf8());
        reply.withHeader("Content-Disposition", "attachment; filename*=UTF-8''" + QUrl::toPercentEncoding(name));
        return reply;
    });
}

Reply suggestions(const Access &a, const Request &request)
{
    return a.asUser(request, [&](DemoConnection &connection, const QVariantMap &user) {
        QSqlQuery query(connection.database());
        QString error;
        if (!runQuery(query,
                 QStringLiteral("select id, content, time, status, recontent, retime from feedback where staffid = ? "
                                "order by time desc, id desc"),
                 {staffId(user)}, &error))
            return failed(error);
        QJsonArray list;
        while (query.next()) {
            list.append(QJsonObject{{"id", query.value(0).toInt()},
                                    {"content", query.value(1).toString()},
                                    {"time", demotime::serverForm(query.value(2).toString())},
                                    {"status", query.value(3).toInt()},
                                    {"recontent", query.value(4).toString()},
                                    {"retime", demotime::serverForm(query.value(5).toString())}});
        }
        return done(list);
    });
}

Reply addSuggestion(const Access &a, const Request &request)
{
    const QString content = request.field(QStringLiteral("content"));
    if (content.trimmed().isEmpty())
        return refused(QStringLiteral("请输入反馈内容后再提交"));
    if (fieldrules::characterCount(content) > kMaxTextLength)
        return refused(QStringLiteral("反馈内容不能超过%1个字").arg(kMaxTextLength));
    return a.asUser(request, [&](DemoConnection &connection, const QVariantMap &user) {
        QSqlQuery query(connection.database());
        QString error;
        if (!runQuery(query,
                 QStringLiteral("insert into feedback(staffid, content, time, status, recontent, retime) "
                                "values(?,?,?,0,'','')"),
                 {staffId(user), content, fixedNow()}, &error))
            return failed(error);
        return done();
    });
}

Reply invitations(const Access &a, const Request &request)
{
    return a.asUser(request, [&](DemoConnection &connection, const QVariantMap &user) {
        QSqlQuery query(connection.database());
        QString error;
        if (!runQuery(query,
                 QStringLiteral("select i.id, i.companyid, c.name, i.storeid, s.name, f.name, i.time from invitation i "
                                "join company c on c.id = i.companyid join store s on s.id = i.storeid "
                                "left join staff f on f.id = i.inviterid where i.phone = ? and i.state = ? "
                                "and i.companyid <> ? order by i.time desc, i.id desc"),
                 {user.value(QStringLiteral("phone")), InvitationPending, companyOf(user)}, &error))
            return failed(error);
        QJsonArray list;
        while (query.next()) {
            list.append(QJsonObject{
                {"id", query.value(0).toInt()},
                {"companyid", query.value(1).toInt()},
                {"company", query.value(2).toString()},
                {"storeid", query.value(3).toInt()},
                {"store", query.value(4).toString()},
                {"iname", query.value(5).toString()},
                {"time", QStringLiteral("/Date(%1)/").arg(epochSeconds(query.value(6).toString()) * 1000)}});
        }
        return done(list);
    });
}

// Accepting moves the account into the inviting company's store as an agent;
// the inviter learns the answer either way.
Reply answerInvitation(const Access &a, const Request &request, bool accept)
{
    bool ok = false;
    const int company = request.field(QStringLiteral("companyid")).toInt(&ok);
    if (!ok || company <= 0)
        return refused(QStringLiteral("邀请不存在或已失效"));
    return a.asUser(request, [&](DemoConnection &connection, const QVariantMap &user) {
        if (companyOf(user) == company)
            return refused(QStringLiteral("您已是该公司的员工"));
        QSqlQuery query(connection.database());
        QString error;
        if (!runQuery(query,
                 QStringLiteral("select i.id, i.storeid, i.inviterid, s.name from invitation i join store s on "
                                "s.id = i.storeid where i.phone = ? and i.companyid = ? and i.state = ? "
                                "order by i.time desc, i.id desc limit 1"),
                 {user.value(QStringLiteral("phone")), company, InvitationPending}, &error))
            return failed(error);
        if (!query.next())
            return refused(QStringLiteral("邀请不存在或已失效"));
        const int invitation = query.value(0).toInt();
        const int store = query.value(1).toInt();
        const int inviter = query.value(2).toInt();
        const QString storeName = query.value(3).toString();
        query.finish();
        int agentJob = 4;
        if (runQuery(query, QStringLiteral("select id from job where name = '置业顾问'")) && query.next())
            agentJob = query.value(0).toInt();
        query.finish();

        const QString name = user.value(QStringLiteral("name")).toString();
        const QString now = fixedNow();
        QSqlDatabase db = connection.database();
        beginWork(db);
        bool written =
            runQuery(query, QStringLiteral("update invitation set state = ? where id = ?"),
                {accept ? InvitationAccepted : InvitationRefused, invitation}, &error)
            && (!accept
                || runQuery(query,
                       QStringLiteral("update staff set companyid = ?, storeid = ?, jobid = ?, quyustore = '', "
                                      "entrytime = ? where id = ?"),
                       {company, store, agentJob, now, staffId(user)}, &error))
            && runQuery(query,
                   QStringLiteral("insert into message(kind, companyid, authorid, author, title, content, top, "
                                  "attachmentid, pictures, time) values(?,?,0,'系统',?,?,0,0,'[]',?)"),
                   {SystemMessage, company,
                    accept ? QStringLiteral("%1已接受邀请").arg(name) : QStringLiteral("%1拒绝了邀请").arg(name),
                    accept ? QStringLiteral("%1已接受您的邀请，加入了%2。").arg(name, storeName)
                           : QStringLiteral("%1拒绝了您加入%2的邀请。").arg(name, storeName),
                    now},
                   &error);
        const int message = written ? query.lastInsertId().toInt() : 0;
        written = written
                  && runQuery(query, QStringLiteral("insert into recipient(messageid, staffid, read) values(?,?,0)"),
                         {message, inviter}, &error)
                  && runQuery(query,
                         QStringLiteral("insert into prompt(staffid, type, tag, bgcolor, des, targetid, targettype, "
                                        "time, read) values(?,?,'消息','#8C96A8',?,?,?,?,0)"),
                         {inviter, MessagePrompt,
                          accept ? QStringLiteral("%1已接受邀请，加入了%2").arg(name, storeName)
                                 : QStringLiteral("%1拒绝了您的邀请").arg(name),
                          message, SystemMessage, now},
                         &error);
        if (!written || !commitWork(db)) {
            rollbackWork(db);
            return failed(error);
        }
        return done(QString(), accept ? QStringLiteral("已加入公司，请重新登录") : QStringLiteral("已拒绝邀请"));
    });
}

Reply prompts(const Access &a, const Request &request)
{
    return a.asUser(request, [&](DemoConnection &connection, const QVariantMap &user) {
        QSqlQuery query(connection.database());
        QString error;
        if (!runQuery(query,
                 QStringLiteral("select id, type, tag, bgcolor, des, targetid, targettype, time from prompt "
                                "where staffid = ? and read = 0 order by time desc, id desc"),
                 {staffId(user)}, &error))
            return failed(error);
        QJsonArray list;
        while (query.next()) {
            const QJsonObject target{{"id", query.value(5).toInt()}, {"type", query.value(6).toInt()}};
            list.append(
                QJsonObject{{"id", query.value(0).toInt()},
                            {"type", query.value(1).toInt()},
                            {"tag", query.value(2).toString()},
                            {"bgcolor", query.value(3).toString()},
                            {"des", query.value(4).toString()},
                            {"targetitem", QString::fromUtf8(QJsonDocument(target).toJson(QJsonDocument::Compact))},
                            {"time", demotime::serverForm(query.value(7).toString())}});
        }
        return done(list);
    });
}

// "id" and "type" mark one prompt read; an empty body marks all of them.
Reply viewPrompt(const Access &a, const Request &request)
{
    const QString idText = request.field(QStringLiteral("id"));
    bool ok = true;
    const int id = idText.isEmpty() ? 0 : idText.toInt(&ok);
    if (!ok || id < 0)
        return refused(QStringLiteral("提醒不存在"));
    return a.asUser(request, [&](DemoConnection &connection, const QVariantMap &user) {
        QSqlQuery query(connection.database());
        QString error;
        if (id == 0) {
            if (!runQuery(query, QStringLiteral("update prompt set read = 1 where staffid = ?"), {staffId(user)}, &error))
                return failed(error);
            return done();
        }
        if (!runQuery(query, QStringLiteral("select type from prompt where id = ? and staffid = ?"), {id, staffId(user)},
                 &error))
            return failed(error);
        if (!query.next())
            return refused(QStringLiteral("提醒不存在"));
        const QString typeText = request.field(QStringLiteral("type"));
        if (!typeText.isEmpty() && typeText.toInt() != query.value(0).toInt())
            return refused(QStringLiteral("提醒不存在"));
        query.finish();
        if (!runQuery(query, QStringLiteral("update prompt set read = 1 where id = ?"), {id}, &error))
            return failed(error);
        return done();
    });
}

Reply cityDistricts(const Access &a, const Request &request)
{
    bool ok = false;
    const int city = request.field(QStringLiteral("city")).toInt(&ok);
    if (!ok || city <= 0)
        return refused(QStringLiteral("请选择城市"));
    return a.asUser(request, [&](DemoConnection &connection, const QVariantMap &) {
        QSqlQuery query(connection.database());
        QString error;
        if (!runQuery(query, QStringLiteral("select id, name from district where cityid = ? order by sort"), {city}, &error))
            return failed(error);
        QJsonArray list;
        QHash<int, int> positions;
        while (query.next()) {
            positions.insert(query.value(0).toInt(), list.size());
            list.append(QJsonObject{
                {"id", query.value(0).toInt()}, {"name", query.value(1).toString()}, {"area", QJsonArray()}});
        }
        if (list.isEmpty())
            return done(listedDistricts(city));
        if (!runQuery(query,
                 QStringLiteral("select area.districtid, area.id, area.name from area join district on district.id = "
                                "area.districtid where district.cityid = ? order by area.districtid, area.sort"),
                 {city}, &error))
            return failed(error);
        QHash<int, QJsonArray> areas;
        while (query.next())
            areas[query.value(0).toInt()].append(
                QJsonObject{{"id", query.value(1).toInt()}, {"name", query.value(2).toString()}});
        for (auto it = positions.cbegin(); it != positions.cend(); ++it) {
            QJsonObject district = list.at(it.value()).toObject();
            district.insert(QStringLiteral("area"), areas.value(it.key()));
            list.replace(it.value(), district);
        }
        return done(list);
    });
}

} // namespace

namespace detail {

bool addPromptNowAndThen(DemoConnection &connection, int staffId, int type, const QString &tag,
                         const QString &colour, const QString &text, int targetId)
{
    QSqlQuery query(connection.database());
    if (!runQuery(query, QStringLiteral("select read, time from prompt where staffid = ? and type = ? "
                                        "order by time desc limit 1"),
                  {staffId, type}))
        return false;
    const qint64 now = demotime::nowSeconds();
    if (query.next() && (query.value(0).toInt() == 0 || now - demotime::parse(query.value(1).toString()) < 600))
        return false;
    query.finish();
    return runQuery(query, QStringLiteral("insert into prompt(staffid, type, tag, bgcolor, des, targetid, targettype, "
                                          "time, read) values(?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                    {staffId, type, tag, colour, text, targetId, type, QString::fromLatin1(demotime::fixed(now))});
}

} // namespace detail

// Notices carry an author line and the publisher's store: databases made
// before they did get both columns, the store taken from the publisher.
static bool noticeColumns(DemoConnection &connection, QString *error)
{
    QSqlQuery query(connection.database());
    QSet<QString> columns;
    if (!runQuery(query, QStringLiteral("pragma table_info(message)"), {}, error))
        return false;
    while (query.next())
        columns.insert(query.value(1).toString());
    query.finish();
    bool ok = true;
    if (!columns.contains(QStringLiteral("cauthor")))
        ok = runQuery(query, QStringLiteral("alter table message add column cauthor varchar"), {}, error);
    if (ok && !columns.contains(QStringLiteral("storeid")))
        ok = runQuery(query, QStringLiteral("alter table message add column storeid int"), {}, error);
    return ok
           && runQuery(query, QStringLiteral("update message set storeid = (select storeid from staff where staff.id = "
                                             "message.authorid) where storeid is null"),
                       {}, error);
}

bool DemoCompany::Private::prepareWorkbench(DemoConnection &connection, QString *error)
{
    QSqlQuery query(connection.database());
    if (metaSet(connection, kWorkbenchMeta))
        return noticeColumns(connection, error);
    const QStringList schema{
        QStringLiteral("create table if not exists appnav(staffid int primary key, apps varchar)"),
        QStringLiteral("create table if not exists message(id integer primary key autoincrement, kind int, companyid int, "
                       "authorid int, author varchar, title varchar, content varchar, top int, attachmentid int, "
                       "pictures varchar, time varchar, cauthor varchar, storeid int)"),
        QStringLiteral("create table if not exists recipient(messageid int, staffid int, read int, "
                       "primary key(messageid, staffid))"),
        QStringLiteral("create index if not exists recipient_staff on recipient(staffid, messageid)"),
        QStringLiteral("create table if not exists attachment(id integer primary key autoincrement, staffid int, name varchar, "
                       "size int, token varchar, data blob, time varchar)"),
        QStringLiteral("create table if not exists prompt(id integer primary key autoincrement, staffid int, type int, tag varchar, "
                       "bgcolor varchar, des varchar, targetid int, targettype int, time varchar, read int)"),
        QStringLiteral("create table if not exists feedback(id integer primary key autoincrement, staffid int, content varchar, "
                       "time varchar, status int, recontent varchar, retime varchar)"),
        QStringLiteral("create table if not exists invitation(id integer primary key autoincrement, companyid int, storeid int, "
                       "inviterid int, phone varchar, time varchar, state int)"),
    };
    QSqlDatabase db = connection.database();
    beginWork(db);
    bool ok = true;
    for (const QString &statement : schema)
        ok = ok && runQuery(query, statement, {}, error);
    ok = ok && Seeder(connection, companyId, error).seed() && noticeColumns(connection, error)
         && setMeta(connection, kWorkbenchMeta, error);
    if (!ok || !commitWork(db)) {
        rollbackWork(db);
        return false;
    }
    return true;
}

void DemoCompany::Private::installWorkbench(StandinServer &server)
{
    registerWorkbenchFiles();
    server.serveFiles(QStringLiteral("appicon"), QStringLiteral(":/standin/www/appicon"));
    server.serveFiles(QStringLiteral("notice"), QStringLiteral(":/standin/www/notice"));
    Private *p = this;
    auto access = std::make_shared<Access>();
    access->asUser = [p](const Request &request, const UserWork &work) {
        return p->withDb([&](DemoConnection &connection) {
            const QVariantMap user = p->userOf(connection, request);
            return user.isEmpty() ? notSignedIn() : work(connection, user);
        });
    };
    access->anyone = [p](const std::function<Reply(DemoConnection &)> &work) {
        return p->withDb([&](DemoConnection &connection) { return work(connection); });
    };
    const auto route = [&server, access](const char *path, Reply (*handler)(const Access &, const Request &)) {
        server.setHandler(QLatin1String(path), [access, handler](const Request &r) { return handler(*access, r); });
    };
    route("app/appnavigation", appBar);
    route("app/appnavigationset", saveAppBar);
    route("workcenter/infoposts", messageList);
    route("workcenter/infodetails", messageDetail);
    route("workcenter/clearread", clearRead);
    route("workcenter/upattachment", uploadAttachment);
    route("files/attachment", attachmentFile);
    route("workcenter/feedbackposts", suggestions);
    route("workcenter/feedbackadd", addSuggestion);
    route("workcenter/companyInviteInfo", invitations);
    route("app/newhousepromptposts", prompts);
    route("app/viewprompt", viewPrompt);
    route("app/getcitydistrict", cityDistricts);
    route("workcenter/editnotice", editNotice);
    route("workcenter/Infomobiledelete", deleteNotice);
    server.setHandler(QStringLiteral("workcenter/addnotice"),
                      [access](const Request &r) { return publish(*access, r, NoticeMessage); });
    server.setHandler(QStringLiteral("workcenter/addmessageboard"),
                      [access](const Request &r) { return publish(*access, r, BoardMessage); });
    server.setHandler(QStringLiteral("workcenter/joincompany"),
                      [access](const Request &r) { return answerInvitation(*access, r, true); });
    server.setHandler(QStringLiteral("workcenter/refusecompany"),
                      [access](const Request &r) { return answerInvitation(*access, r, false); });
}

DemoAccount DemoCompany::invitedAccount() const
{
    DemoAccount account;
    account.phone = QString::fromLatin1(kInvitedPhone);
    account.password = QString::fromLatin1(DemoGenerator::kDemoPassword);
    const QVariantMap staff = d->withDb([&](DemoConnection &c) { return d->staffRecord(c, account.phone); });
    account.staffId = staff.value(QStringLiteral("id")).toInt();
    account.name = staff.value(QStringLiteral("name")).toString();
    return account;
}

QStringList DemoCompany::accountNotes() const
{
    // "phone / password" while the demo's password holds; a changed one is
    // never known here, so only the first start's is named.
    auto signIn = [this](const DemoAccount &account, QString *note) {
        if (checkPassword(account.phone, account.password))
            return QStringLiteral("%1 / %2").arg(account.phone, account.password);
        *note += QStringLiteral("；密码已修改，首次启动时为 %1").arg(account.password);
        return account.phone;
    };
    QStringList lines;
    const DemoAccount demo = demoAccount();
    QString note = demo.name;
    const QString demoSignIn = signIn(demo, &note);
    lines << QStringLiteral("演示账号 %1（%2）").arg(demoSignIn, note);

    const DemoAccount invited = invitedAccount();
    if (invited.staffId <= 0)
        return lines;
    int state = -1;
    QString store;
    d->withDb([&](DemoConnection &c) {
        QSqlQuery query(c.database());
        if (runQuery(query, QStringLiteral("select state from invitation where phone = ? and companyid = ? "
                                           "order by time desc, id desc limit 1"),
                     {invited.phone, companyId()})
            && query.next())
            state = query.value(0).toInt();
        if (runQuery(query, QStringLiteral("select s.name from staff f join store s on s.id = f.storeid "
                                           "where f.id = ? and f.companyid = ?"),
                     {invited.staffId, companyId()})
            && query.next())
            store = query.value(0).toString();
        return 0;
    });
    note = invited.name;
    if (!store.isEmpty())
        note += QStringLiteral("，已接受邀请，是%1的员工").arg(store);
    else if (state == InvitationPending)
        note += QStringLiteral("，公司邀请了这位经纪人加入门店");
    else if (state == InvitationRefused)
        note += QStringLiteral("，已拒绝公司的邀请");
    const QString invitedSignIn = signIn(invited, &note);
    lines << QStringLiteral("第二个演示账号 %1（%2）").arg(invitedSignIn, note);
    return lines;
}

} // namespace standin
