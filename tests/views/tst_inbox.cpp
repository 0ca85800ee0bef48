// The inbox panel on the manual clock: categories and tabs, the greeting rule
// over several openings, temporary rows, writing to support, the locked
// foot, rows with pictures that load or fail and links that open only as web
// pages, the native input under pop-ups; pictures of every form.

#include "FakeAppLauncher.h"
#include "LoopbackHttpServer.h"
#include "StageTest.h"

#include "Assets.h"
#include "CPopUp.h"
#include "Config.h"
#include "Language.h"
#include "V.h"
#include "base/FeedbackUpload.h"
#include "base/PersistentStore.h"
#include "components/CTextInput.h"
#include "components/InboxItem.h"
#include "social/Messages.h"
#include "views/Dialog.h"
#include "views/ImageViewer.h"
#include "views/Inbox.h"
#include "views/stage/Box.h"
#include "views/stage/Group.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"
#include "views/stage/Scroller.h"
#include "views/stage/StageEvent.h"
#include "views/stage/VGroup.h"

#include <QImage>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtTest>

using Answer = LoopbackHttpServer::Answer;

namespace {

// An inbox item as the service would list it; a from of 1 marks the user's own message. The time
// text is fixed, so expected row texts can be written out in full.
QJsonObject item(int from, int type, const QString &message, const QJsonObject &extra = {})
{
    // Counts on through the whole run, so items made here differ in time_detail even when their
    // texts are the same.
    static int stamp = 1000;
    QJsonObject o{{"from", from},
                  {"type", type},
                  {"message", message},
                  {"is_url", 0},
                  {"time_vn", "09:30 12/03"},
                  {"time_detail", QString::number(++stamp)}};
    // insert() replaces a key that is already there, so extra can override the defaults, for
    // example is_url or time_vn.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        o.insert(it.key(), it.value());
    return o;
}

// Compares the pixels through QImage, since QPixmap has no comparison of contents. Two textures
// with the same pixels would count as one.
bool sameTexture(const Picture *picture, const QString &name)
{
    return picture->source().toImage() == Assets::getTexture(name).toImage();
}

} // namespace

class TestInbox : public QObject
{
    Q_OBJECT

    // A screen on a shown stage, a fresh inbox service over a private store,
    // pictures answered by the test.
    struct Fixture
    {
        // Members are destroyed in reverse order, so the clock goes last, after the stage that
        // runs on it.
        ManualTime time;
        // Removed only after the destructor body has closed the store that lives in it.
        QTemporaryDir dir;
        std::unique_ptr<StageFixture> stage;
        Group *screen = nullptr;
        // Not owned by the fixture. It hangs on the application object and stays until the next
        // fixture replaces it.
        Messages *inbox = nullptr;
        FakeAppLauncher launcher;
        QStringList fetched;
        // Requests kept back while answerPictures is false. A test hands them to answer() when it
        // wants the pictures to come.
        QList<QPair<QString, Assets::FetchDone>> pending;
        bool answerPictures = true;

        // The order matters: the store is placed before the inbox service is made, and the uid and
        // the thumbnail address are set before a panel can use them.
        explicit Fixture(int w = 800, int h = 480)
        {
            PersistentStore::setLocation(dir.filePath("store.json"));
            stage = std::make_unique<StageFixture>(w, h);
            screen = new Group;
            screen->setSize(w, h);
            auto *bg = new Box;
            bg->setFillColor(0x5A1A0A);
            bg->fillParent();
            screen->addChild(bg);
            (*stage)->appRoot()->addChild(screen);
            // The service of the previous fixture is freed here; on the first run the pointer is
            // null and delete does nothing. The last service goes with the application.
            delete CData::messageLogic;
            inbox = CData::messageLogic = new Messages(qApp);
            CData::userHandshakeData = {{"uid", "u-42"}};
            Config::THUMB_URL = QStringLiteral("http://thumb.test/thumb");
            // A picture whose address names "good" loads; any other fails.
            Assets::setFetcher([this](const QString &url, QObject *, Assets::FetchDone done) {
                fetched << url;
                if (!answerPictures) {
                    pending << qMakePair(url, done);
                    return;
                }
                answer(url, done);
            });
        }
        // The fetcher goes first, so that nothing calls back into a fixture on its way out.
        // Pop-ups and the wait dialog follow, then a panel the test left open, and the store is
        // closed last. The stage is a member and is still there during all of this.
        ~Fixture()
        {
            Assets::setFetcher({});
            CPopUp::removeAllPopUp();
            V::hideLoadingDialog();
            if (V::inbox)
                delete V::inbox.data();
            PersistentStore::close();
        }
        static void answer(const QString &url, const Assets::FetchDone &done)
        {
            // The rows ask a resizer, so the picture's own address sits encoded in the "url" part
            // of the query and is taken out before it is judged.
            const QString picture = QUrlQuery(QUrl(url)).queryItemValue("url", QUrl::FullyDecoded);
            // The avatar check looks at the whole address and comes first. Good pictures are 120
            // by 60, and rowForms() relies on that shape of two to one.
            if (url.contains("avatar"))
                done(true, solidPng(QColor(60, 140, 200), 96));
            else if (picture.contains("good"))
                done(true, solidPng(QColor(200, 40, 90), 120, 60));
            else
                done(false, {});
        }
        Inbox *open()
        {
            auto *panel = new Inbox(screen);
            screen->addChild(panel);
            panel->show();
            // Showing is not enough: the panel finishes its native input only after this delay,
            // and the first scroll to the end falls within it as well.
            settle(Inbox::INPUT_SETUP_MS);
            return panel;
        }
        void close(Inbox *panel)
        {
            panel->closeThis();
            // The 40 ms on top take the clock clearly past the end of the fade.
            settle(OverlayMenu::FADE_MS + 40);
            // A panel that has faded out is deleted later; flushing this here makes it go before
            // the next opening.
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        // Moves the manual clock, then lets Qt deliver what the timers have queued. Neither of the
        // two would do alone.
        static void settle(int ms)
        {
            Clock::advance(ms);
            QApplication::processEvents();
        }
        QString shot(const QString &name) { return saveShot(stage->stage.get(), name); }
    };

    // The feedback upload answered by web.
    static void serveFeedback(LoopbackHttpServer &web, const Answer &answer)
    {
        web.setAnswer("/game/feedback2/image_upload", answer);
        Language::REPORT_ERROR_URL = web.url("/game/feedback2/image_upload");
    }
    static QStringList texts(Inbox *panel)
    {
        // A row that has no label yet gives an empty entry, so the positions still match those of
        // rows().
        QStringList out;
        for (InboxItem *row : panel->rows())
            out << (row->textLabel() ? row->textLabel()->text() : QString());
        return out;
    }
    static QJsonArray sampleList()
    {
        // Six items: the user's own message, two for the coin tab (types 0 and 2) and three more
        // from the other side. The "cskh" tab therefore shows 4 and "coin" shows 2.
        return {item(1, 1, "Tôi cần hỗ trợ", {{"account_avatar", "http://pics.test/avatar.png"}}),
                item(0, 0, "Quý khách nhận được 50.000 Bảo"),
                item(0, 2, "Quý khách nhận được 1.000 Bảo từ quà online"),
                item(0, 1, "Chúng tôi đã nhận được yêu cầu"),
                item(0, -1, "Chào mừng quý khách"),
                item(0, 5, "Bảo trì lúc 02:00")};
    }

private slots:
    // The flag is static, so a test that failed with the panel open would otherwise pass it on.
    void cleanup() { V::isShowingInbox = false; }

    void categories_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("icon");
        QTest::newRow("own support") << 1 << 1 << "cskh"
                                     << "";
        // Type 0 would mean the coin tab, but the sender is looked at first: the user's own
        // messages go to "cskh" whatever their type.
        QTest::newRow("own of type 0") << 1 << 0 << "cskh"
                                       << "";
        QTest::newRow("coin 0") << 0 << 0 << "coin"
                                << "icon_cskh_coin";
        QTest::newRow("coin 2") << 0 << 2 << "coin"
                                << "icon_cskh_coin";
        QTest::newRow("support") << 0 << 1 << "cskh"
                                 << "icon_cskh_avatar";
        QTest::newRow("greeting") << 0 << -1 << "cskh"
                                  << "icon_cskh_avatar";
        // A type without a case of its own falls to "cskh" and has no icon.
        QTest::newRow("type 5") << 0 << 5 << "cskh"
                                << "";
        // Only a sender of 1 is the user; any other number is treated like 0.
        QTest::newRow("from 2, coin") << 2 << 2 << "coin"
                                      << "icon_cskh_coin";
    }
    void categories()
    {
        QFETCH(int, from);
        QFETCH(int, type);
        QFETCH(QString, category);
        QFETCH(QString, icon);
        const QJsonObject it = item(from, type, "x");
        QCOMPARE(Inbox::categoryOf(it), category);
        QVERIFY(Inbox::tabShows("all", it));
        QCOMPARE(Inbox::tabShows("coin", it), category == "coin");
        QCOMPARE(Inbox::tabShows("cskh", it), category == "cskh");
        // The icon column is left empty for own messages and not checked, as those rows show an
        // avatar in its place.
        if (from != 1)
            QCOMPARE(InboxItem::iconOf(it), icon);
        // Numbers that come as texts read alike.
        QJsonObject texts = it;
        // Both numbers are turned into texts, since a category that needs real numbers would put
        // such items on the wrong tab.
        texts["from"] = QString::number(from);
        texts["type"] = QString::number(type);
        QCOMPARE(Inbox::categoryOf(texts), category);
    }

    void rowText()
    {
        QCOMPARE(InboxItem::textOf(item(0, 1, "Xin chào")), QString("Xin chào - 09:30 12/03"));
        // The dash stands only between two parts; with no message the time is left alone.
        QCOMPARE(InboxItem::textOf(item(0, 1, "")), QString("09:30 12/03"));
    }

    // A greeting gets a row in the first three openings of a run, later only
    // while the list holds fewer than six items; it counts as seen anyway.
    void greetingRule_data()
    {
        QTest::addColumn<int>("items");
        QTest::addColumn<QList<bool>>("listed");
        QTest::newRow("5 items") << 5 << QList<bool>{true, true, true, true, true};
        // The fourth opening finds six items, so the greeting is dropped and 5 rows are left. With
        // 5 items it stays however often the panel opens.
        QTest::newRow("6 items") << 6 << QList<bool>{true, true, true, false, false};
    }
    void greetingRule()
    {
        QFETCH(int, items);
        QFETCH(QList<bool>, listed);
        Fixture f;
        QJsonArray list{item(0, -1, "Chào mừng quý khách")};
        // Starts at 1 because the greeting is already one of the items.
        for (int i = 1; i < items; ++i)
            list.append(item(0, 1, QString("tin %1").arg(i)));
        f.inbox->messageList = list;
        for (int opening = 0; opening < listed.size(); ++opening) {
            Inbox *panel = f.open();
            // The counter goes up with each opening, also when the greeting is not listed.
            QCOMPARE(f.inbox->numShowGreeting, opening + 1);
            QCOMPARE(panel->rows().size(), items - (listed.at(opening) ? 0 : 1));
            // Marked as shown even in the openings that leave it out, so it can't keep the unread
            // count above zero.
            QCOMPARE(f.inbox->messageList.at(0)["shown"], QJsonValue(true));
            f.close(panel);
            QVERIFY(!V::isShowingInbox);
        }
        // In memory only: the stored counter stays as it was.
        QCOMPARE(PersistentStore::get("numShowGreeting"), QJsonValue(0));
    }

    // Each tab shows its category; temporary rows follow on "all" and
    // "cskh" only. Filling marks the items seen.
    void tabs_data()
    {
        QTest::addColumn<bool>("withTemp");
        QTest::newRow("no temporary rows") << false;
        QTest::newRow("a temporary row") << true;
    }
    void tabs()
    {
        QFETCH(bool, withTemp);
        Fixture f;
        f.inbox->messageList = sampleList();
        // Set by hand to match the six unseen items; opening the panel has to bring it down to 0.
        f.inbox->unreadCount = 6;
        if (withTemp)
            f.inbox->tempList = {item(1, 1, "Vừa viết", {{"time_vn", Inbox::JUST_SENT}})};
        // The temporary item is in place before the opening, so this covers the filling of the
        // column and not the adding of a sent row.
        Inbox *panel = f.open();
        const int temp = withTemp ? 1 : 0;
        QCOMPARE(panel->currentTab, QString("all"));
        QCOMPARE(panel->rows().size(), 6 + temp);
        QCOMPARE(f.inbox->unreadCount, 0);
        QCOMPARE(Messages::countUnread(f.inbox->messageList), 0);
        QVERIFY(sameTexture(panel->tabPicture("all"), "inbox_tab_all_active"));
        if (withTemp)
            QCOMPARE(texts(panel).last(), QString("Vừa viết - vừa gửi"));
        f.shot(withTemp ? "inbox-tab-all-temp" : "inbox-tab-all");

        clickItem(f.stage->stage.get(), panel->tabPicture("coin"));
        QCOMPARE(panel->currentTab, QString("coin"));
        QVERIFY(sameTexture(panel->tabPicture("all"), "inbox_tab_all"));
        QVERIFY(sameTexture(panel->tabPicture("coin"), "inbox_tab_coin_active"));
        // Exactly the two coin items and no temporary row, even when there is one.
        QCOMPARE(texts(panel), QStringList({"Quý khách nhận được 50.000 Bảo - 09:30 12/03",
                                            "Quý khách nhận được 1.000 Bảo từ quà online - 09:30 12/03"}));
        QVERIFY(!V::isLoadingDialogShowing);
        // Waits for the second scroll to the end, so the picture is taken with the column at rest.
        f.settle(Inbox::SCROLL_AGAIN_MS);
        if (!withTemp)
            f.shot("inbox-tab-coin");

        clickItem(f.stage->stage.get(), panel->tabPicture("cskh"));
        QCOMPARE(panel->rows().size(), 4 + temp);
        QCOMPARE(texts(panel).first(), QString("Tôi cần hỗ trợ - 09:30 12/03"));
        f.settle(Inbox::SCROLL_AGAIN_MS);
        if (!withTemp)
            f.shot("inbox-tab-cskh");
        // The current tab again changes nothing.
        const QList<InboxItem *> before = panel->rows();
        // The same row objects are expected afterwards, so the column must not be filled again for
        // the tab that is already open.
        panel->tab_clickHandler("cskh");
        QCOMPARE(panel->rows(), before);
    }

    // The column scrolls to its end 0.2 s after filling, and again at 2 s
    // for rows whose pictures came late.
    void scrollsToTheEnd()
    {
        Fixture f;
        // Keeps the picture of the last row back, so that the column is shorter at first than it
        // will be.
        f.answerPictures = false;
        QJsonArray list;
        for (int i = 0; i < 30; ++i)
            list.append(item(0, 1, QString("Tin số %1").arg(i)));
        list.append(item(0, 1, "http://pics.test/good.png", {{"is_url", 1}}));
        f.inbox->messageList = list;
        Inbox *panel = f.open();
        QVERIFY(panel->scroller()->isScrollable());
        const qreal end = panel->scroller()->maxVerticalScrollPosition();
        // open() has already moved the clock past the first pass at 0.2 s, so the column stands at
        // its end of that moment.
        QCOMPARE(panel->scroller()->verticalScrollPosition(), end);
        // The picture comes: the column grows and the second pass follows it.
        QCOMPARE(f.pending.size(), 1);
        Fixture::answer(f.pending.first().first, f.pending.first().second);
        // The picture makes the content longer, but the position stays until the second pass runs.
        QVERIFY(panel->scroller()->maxVerticalScrollPosition() > end);
        f.settle(Inbox::SCROLL_AGAIN_MS);
        QCOMPARE(panel->scroller()->verticalScrollPosition(), panel->scroller()->maxVerticalScrollPosition());
    }

    // An empty list: an empty column, and a message sent shows its row until
    // the panel opens again.
    void emptyList()
    {
        Fixture f;
        LoopbackHttpServer web;
        // The upload goes through a real socket, so its answer is waited for in real time and not
        // on the manual clock.
        serveFeedback(web, Answer::ok(R"({"status":true})", "application/json"));
        Inbox *panel = f.open();
        QVERIFY(panel->rows().isEmpty());
        QVERIFY(panel->body->isVisible());
        QVERIFY(!V::isLoadingDialogShowing);
        f.shot("inbox-empty");
        panel->chatInput->setText("Alo");
        panel->buttonSend_clickHandler();
        QVERIFY(QTest::qWaitFor([&] { return panel->rows().size() == 1; }));
        f.close(panel);
        panel = f.open();
        // The sent item is still in tempList, but with an empty message list the reopened panel
        // makes no row for it. In tabs(), where the list has items, a temporary one gets its row
        // on opening.
        QVERIFY(panel->rows().isEmpty());
        QCOMPARE(f.inbox->tempList.size(), 1);
    }

    void sending_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<bool>("taken");
        QTest::newRow("taken") << "  Nạp thẻ không được \n" << 200 << QByteArray(R"({"status":true})") << true << true;
        QTest::newRow("empty") << "" << 200 << QByteArray() << false << false;
        // Blanks, tabs and line breaks alone count as nothing typed.
        QTest::newRow("blanks") << " \t\n " << 200 << QByteArray() << false << false;
        QTest::newRow("server error") << "Lỗi" << 500 << QByteArray() << true << false;
        // The request itself succeeds with 200, but the false status in the body makes it a
        // failure.
        QTest::newRow("refused") << "Lỗi" << 200 << QByteArray(R"({"status":false})") << true << false;
    }
    void sending()
    {
        QFETCH(QString, typed);
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(bool, sent);
        QFETCH(bool, taken);
        Fixture f;
        LoopbackHttpServer web;
        Answer a = Answer::withStatus(status, answer);
        a.contentType = "application/json";
        serveFeedback(web, a);
        Config::FB_KEY = QStringLiteral("k3y;with=odd&chr");
        f.inbox->messageList = sampleList();
        Inbox *panel = f.open();
        // Sent on the coin tab, the row comes at the end all the same.
        panel->tab_clickHandler("coin");
        // The coin tab holds 2 rows of the sample. Filling this tab leaves temporary rows out, yet
        // a message just sent is still added to it.
        const int rowsBefore = panel->rows().size();
        panel->chatInput->setText(typed);
        clickItem(f.stage->stage.get(), panel->buttonSend);
        // Nothing may go out, so the server gets 50 ms to see a request before the count is
        // trusted to be 0. The sending flag must not stay up either, or later messages would be
        // blocked.
        if (!sent) {
            QTest::qWait(50);
            QCOMPARE(web.requestCount(), 0);
            QVERIFY(!panel->isSending);
            return;
        }
        // The flag goes up with the tap and comes down with the answer, good or bad.
        QVERIFY(panel->isSending);
        QVERIFY(web.waitForRequests(1));
        const auto req = web.lastRequest();
        QCOMPARE(req.formValue("key"), Config::FB_KEY);
        QCOMPARE(req.formValue("type"), QString("0"));
        QCOMPARE(req.formValue("account_id"), QString("u-42"));
        QCOMPARE(req.formValue("feedback_description"), typed.trimmed());
        // A chat message has no screenshot, so the upload's picture field gets the fixed
        // placeholder.
        QCOMPARE(req.formValue("base64_image"), FeedbackUpload::PLACEHOLDER_IMAGE);
        QVERIFY(QTest::qWaitFor([&] { return !panel->isSending; }));
        if (taken) {
            QCOMPARE(panel->rows().size(), rowsBefore + 1);
            // The row shows the fixed "just sent" text where other rows have their time.
            QCOMPARE(texts(panel).last(), typed.trimmed() + " - vừa gửi");
            QVERIFY(panel->rows().last()->isOwn());
            QCOMPARE(panel->chatInput->text(), QString());
            QCOMPARE(f.inbox->tempList.size(), 1);
            QCOMPARE(f.inbox->tempList.at(0)["time_vn"].toString(), Inbox::JUST_SENT);
            QVERIFY(!CPopUp::hasPopUp());
            f.settle(Inbox::SCROLL_AGAIN_MS);
            f.shot("inbox-sent-on-coin-tab");
        } else {
            auto *dialog = qobject_cast<Dialog *>(CPopUp::topPopUp());
            QVERIFY(dialog);
            QCOMPARE(dialog->message(), Inbox::SEND_FAILED);
            QCOMPARE(dialog->currentState(), QString("state_error"));
            // After a failure the input keeps exactly what was typed, blanks included, so that it
            // can be sent again. Only a message that was taken clears it.
            QCOMPARE(panel->chatInput->text(), typed);
            QCOMPARE(panel->rows().size(), rowsBefore);
            QVERIFY(f.inbox->tempList.isEmpty());
            // The error dialog lies above the panel, so the native input gives way until the
            // dialog has gone.
            QVERIFY(panel->chatInput->isFrozen());
            f.shot("inbox-send-failed");
            CPopUp::removeAllPopUp();
            QVERIFY(!panel->chatInput->isFrozen());
        }
    }

    // A second tap while the message is on its way sends nothing.
    void oneSendAtATime()
    {
        Fixture f;
        LoopbackHttpServer web;
        // The server keeps the request open until finishHeld(), which holds the panel in its
        // sending state for as long as the test needs.
        serveFeedback(web, Answer::hold(R"({"status":true})", "application/json"));
        Inbox *panel = f.open();
        panel->chatInput->setText("Một lần");
        panel->buttonSend_clickHandler();
        QVERIFY(web.waitForRequests(1));
        // Tried by the handler and by a tap, because a block on the button alone would not stop
        // the direct call.
        panel->buttonSend_clickHandler();
        clickItem(f.stage->stage.get(), panel->buttonSend);
        QTest::qWait(50);
        QCOMPARE(web.requestCount(), 1);
        QVERIFY(web.finishHeld());
        QVERIFY(QTest::qWaitFor([&] { return !panel->isSending; }));
        // One answer gives one temporary item; the two refused tries leave nothing behind.
        QCOMPARE(f.inbox->tempList.size(), 1);
    }

    void placeholderIsAOnePixelPng()
    {
        const QString prefix = QStringLiteral("data:image/png;base64,");
        QVERIFY(FeedbackUpload::PLACEHOLDER_IMAGE.startsWith(prefix));
        const QString base64 = FeedbackUpload::PLACEHOLDER_IMAGE.mid(prefix.size());
        QCOMPARE(base64.size(), 96);
        const QByteArray bytes = QByteArray::fromBase64(base64.toLatin1());
        // Base64 makes 3 bytes of 4 characters, so 96 characters are 72 bytes, and two padding
        // characters bring that to 70. A character lost or added would show up in one of the two
        // sizes.
        QCOMPARE(bytes.size(), 70);
        QImage img;
        QVERIFY(img.loadFromData(bytes, "PNG"));
        QCOMPARE(img.size(), QSize(1, 1));
    }

    // The notice replaces the send box; an empty notice brings it back when
    // new items arrive.
    void lockedFoot()
    {
        Fixture f;
        f.inbox->messageList = sampleList();
        f.inbox->locked = QStringLiteral("Tài khoản của quý khách tạm thời không thể gửi tin đến bộ phận hỗ trợ");
        Inbox *panel = f.open();
        // A panel opened under a notice doesn't build the input and the button at all, so both
        // pointers are null and other code must check them.
        QVERIFY(!panel->chatInput);
        QVERIFY(!panel->buttonSend);
        QVERIFY(panel->lockedLabel && panel->lockedLabel->isVisible());
        QCOMPARE(panel->lockedLabel->text(), f.inbox->locked);
        // The u suffix makes the number unsigned like the colour it is compared with, as QCOMPARE
        // needs equal types.
        QCOMPARE(panel->lockedLabel->color(), 0xFF0000u);
        f.shot("inbox-locked");

        f.inbox->locked.clear();
        f.inbox->messageList.append(item(0, 1, "Đã mở khóa"));
        // The service finds the item that was added and tells the open panel, which looks at the
        // notice again at the same time.
        f.inbox->checkUnReadCountAndClean(false);
        // Without a notice the send box is now built for the first time and takes the place of the
        // label.
        QVERIFY(panel->chatInput && panel->chatInput->isVisible());
        QVERIFY(panel->buttonSend->isVisible());
        QVERIFY(!panel->lockedLabel->isVisible());
        QCOMPARE(texts(panel).last(), QString("Đã mở khóa - 09:30 12/03"));
        // An item that arrives while the panel is open counts as seen at once.
        QCOMPARE(f.inbox->unreadCount, 0);

        f.inbox->locked = QStringLiteral("Khóa lần nữa");
        f.inbox->messageList.append(item(0, 1, "Khóa"));
        f.inbox->checkUnReadCountAndClean(false);
        // This time the send box exists, so it is hidden and not deleted; the pointers stay valid.
        QVERIFY(!panel->chatInput->isVisible());
        QVERIFY(!panel->buttonSend->isVisible());
        QVERIFY(panel->lockedLabel->isVisible());
        // A change of notice without new items waits for the next opening.
        f.inbox->locked.clear();
        f.inbox->checkUnReadCountAndClean(false);
        // The notice is already empty in the service, but with no new item the panel isn't told.
        QVERIFY(panel->lockedLabel->isVisible());
    }

    // New items reach the open panel; the temporary rows go, whatever came.
    void newItemsWhileOpen()
    {
        Fixture f;
        f.inbox->messageList = sampleList();
        f.inbox->tempList = {item(1, 1, "Vừa viết", {{"time_vn", Inbox::JUST_SENT}})};
        Inbox *panel = f.open();
        QCOMPARE(panel->rows().size(), 7);
        f.inbox->messageList.append(item(0, 2, "Quý khách nhận được 100.000 Bảo"));
        f.inbox->messageList.append(item(0, 1, "Trả lời hỗ trợ"));
        f.inbox->checkUnReadCountAndClean(false);
        // Seven rows, less the temporary one, plus the two new items make 8.
        QCOMPARE(panel->rows().size(), 8);
        // The first six rows are the sample list, so the new ones follow from index 6 in the order
        // they were added.
        QCOMPARE(texts(panel).mid(6),
                 QStringList({"Quý khách nhận được 100.000 Bảo - 09:30 12/03", "Trả lời hỗ trợ - 09:30 12/03"}));
        QVERIFY(f.inbox->tempList.isEmpty());
        QCOMPARE(f.inbox->unreadCount, 0);
        QVERIFY(!V::isLoadingDialogShowing);
        // On the coin tab only what that tab shows is added.
        panel->tab_clickHandler("coin");
        f.inbox->messageList.append(item(0, 1, "Hỗ trợ"));
        f.inbox->messageList.append(item(0, 0, "Thêm Bảo"));
        f.inbox->checkUnReadCountAndClean(false);
        QCOMPARE(texts(panel).last(), QString("Thêm Bảo - 09:30 12/03"));
        // Two coin items of the sample, the 100.000 from above and the last one make 4; the
        // support item between them is not listed here.
        QCOMPARE(panel->rows().size(), 4);
    }

    // Every form of row, with pictures that come or fail. Links go to the
    // launcher only as web addresses.
    void rowForms()
    {
        Fixture f;
        // The answers are kept back, so the test can look at the rows before and after their
        // pictures come.
        f.answerPictures = false;
        const qreal r = CData::ratio;
        // The checks below go by position: 0 to 3 are own messages, 4 to 6 are links, 7 and 8 are
        // plain texts.
        f.inbox->messageList = {
            item(1, 1, "Ảnh lỗi bàn chơi", {{"feedback_image", "http://pics.test/good feedback.jpg?a=1&b=2#x"}}),
            item(1, 1, "Ảnh hỏng", {{"feedback_image", "http://pics.test/missing.jpg"}}),
            item(1, 1, "Tin có ảnh đại diện", {{"account_avatar", "http://pics.test/avatar.png"}}),
            item(1, 1, "Tin không ảnh đại diện"),
            item(0, 1, "http://pics.test/good-banner.png", {{"is_url", 1}}),
            item(0, 1, "https://keldora.test/html/nhap_mon.html", {{"is_url", 1}}),
            item(0, 1, "javascript:alert(1)", {{"is_url", 1}}),
            item(0, 0, "Quý khách nhận được 50.000 Bảo"),
            item(0, 5, "Bảo trì hệ thống"),
        };
        Inbox *panel = f.open();
        QList<InboxItem *> rows = panel->rows();
        QCOMPARE(rows.size(), 9);
        // Rows with a picture wait for it.
        for (int i : {0, 1, 4, 5, 6})
            QVERIFY2(!rows[i]->isComplete() && rows[i]->displayChildren().isEmpty(), qPrintable(QString::number(i)));
        // Row 3 asks for no picture, so it is built at once, with the packaged default avatar.
        QVERIFY(rows[3]->isComplete());
        QVERIFY(sameTexture(rows[3]->avatar(), "avatar_default"));
        // The resizer is asked for the picture's height, its address encoded.
        const QUrl first(f.fetched.first());
        QCOMPARE(first.toString(QUrl::RemoveQuery), Config::THUMB_URL);
        const QUrlQuery query(first);
        QCOMPARE(query.queryItemValue("height").toDouble(), InboxItem::OWN_PICTURE_HEIGHT * r);
        QCOMPARE(query.queryItemValue("url", QUrl::FullyDecoded),
                 QString("http://pics.test/good feedback.jpg?a=1&b=2#x"));
        // Left unencoded, the & in the picture's address would make a third query item and the #
        // would cut off the rest. Exactly two items show that it was encoded as a whole.
        QCOMPARE(query.queryItems().size(), 2);
        // Answering finishes the waiting rows, the failed ones too; a failure also completes a
        // row, with other text. as_const keeps the loop from detaching the list.
        for (const auto &[url, done] : std::as_const(f.pending))
            Fixture::answer(url, done);
        f.settle(Inbox::SCROLL_AGAIN_MS);
        for (InboxItem *row : rows)
            QVERIFY(row->isComplete());

        // Own picture that came: 26 high, before the text and the avatar; a tap opens the viewer.
        QVERIFY(rows[0]->picture());
        QCOMPARE(rows[0]->picture()->height(), InboxItem::OWN_PICTURE_HEIGHT * r);
        // The test picture is 120 by 60, so scaled to a height of 26 it is 52 wide, both times the
        // ratio.
        QCOMPARE(rows[0]->picture()->width(), 2 * InboxItem::OWN_PICTURE_HEIGHT * r);
        QCOMPARE(rows[0]->displayChildren().first(), rows[0]->picture());
        QCOMPARE(rows[0]->displayChildren().last(), rows[0]->avatar());
        QCOMPARE(rows[0]->textLabel()->text(), QString("Ảnh lỗi bàn chơi - 09:30 12/03"));
        QCOMPARE(rows[0]->textBox()->fillColor(), InboxItem::OWN_BOX);
        QCOMPARE(rows[0]->textLabel()->color(), 0x000000u);
        // Own picture that failed.
        QVERIFY(!rows[1]->picture());
        // The failure is told in front of the message and does not replace it.
        QCOMPARE(rows[1]->textLabel()->text(), QString("Ảnh không tải được - Ảnh hỏng - 09:30 12/03"));
        QVERIFY(rows[2]->avatar()->hasSource());
        // The operator's picture: icon, picture 46 high, the time alone.
        QVERIFY(rows[4]->picture());
        QCOMPARE(rows[4]->picture()->height(), InboxItem::LINK_PICTURE_HEIGHT * r);
        QCOMPARE(rows[4]->displayChildren().first(), rows[4]->icon());
        // The address itself is not shown once its picture has come.
        QCOMPARE(rows[4]->textLabel()->text(), QString("09:30 12/03"));
        QCOMPARE(rows[4]->textBox()->fillColor(), InboxItem::OPERATOR_BOX);
        // A link the resizer has no picture of.
        QCOMPARE(rows[5]->textLabel()->text(), QString("Liên kết trang web - 09:30 12/03"));
        // The address is not a web page; the row is still built, only without a picture.
        QVERIFY(!rows[6]->picture());
        QVERIFY(rows[7]->icon());
        // Type 5 has no icon, so the row must do without one and not keep an empty place for it.
        QVERIFY(!rows[8]->icon());
        // No row may be wider than the column, and the text box has to leave room beside it in its
        // row.
        for (InboxItem *row : rows)
            QVERIFY2(row->width() <= panel->scroller()->width() && row->textBox()->width() < row->width(),
                     qPrintable(row->textLabel()->text()));
        f.shot("inbox-rows");

        clickItem(f.stage->stage.get(), rows[5]->textBox());
        QCOMPARE(f.launcher.opened, QList<QUrl>{QUrl("https://keldora.test/html/nhap_mon.html")});
        clickItem(f.stage->stage.get(), rows[6]->textBox());
        // Still the one address from the row before: the tap on the script link has opened
        // nothing.
        QCOMPARE(f.launcher.opened.size(), 1);
        // Asks the stack at each call, so it always reports the pop-up that is on top at that
        // moment.
        auto viewer = [] { return qobject_cast<ImageViewer *>(CPopUp::topPopUp()); };
        // The click is sent to the picture directly, so this works wherever the row is scrolled
        // to.
        rows[4]->picture()->dispatchEvent(QStringLiteral("click"));
        QVERIFY(viewer());
        // The viewer fetches the picture anew, with its address encoded inside the request.
        QVERIFY(f.fetched.last().contains(
            QString::fromLatin1(QUrl::toPercentEncoding("http://pics.test/good-banner.png"))));
        QVERIFY(panel->chatInput->isFrozen());
        CPopUp::removeAllPopUp();
        QVERIFY(!panel->chatInput->isFrozen());
    }

    void linksOpenOnlyAsWebPages_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opened");
        QTest::newRow("http") << "http://keldora.test/tin" << true;
        // Schemes are compared without regard to case, so capitals still open.
        QTest::newRow("https") << "HTTPS://keldora.test/tin?x=1" << true;
        // The scheme is right but the host is empty, so there is no page to open.
        QTest::newRow("no host") << "http:///tin" << false;
        QTest::newRow("user info") << "http://me@keldora.test/" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("script") << "javascript:alert(1)" << false;
        QTest::newRow("intent") << "intent://open#Intent;end" << false;
        QTest::newRow("sms") << "sms:8779" << false;
        QTest::newRow("relative") << "/html/nhap_mon.html" << false;
        // A space has to be encoded in a web address; this one is refused and not repaired.
        QTest::newRow("blank inside") << "http://keldora.test/a b" << false;
    }
    void linksOpenOnlyAsWebPages()
    {
        QFETCH(QString, address);
        QFETCH(bool, opened);
        StageFixture stage;
        FakeAppLauncher launcher;
        // Fails at once, so the row is complete when the constructor returns and its text box can
        // be clicked.
        Assets::setFetcher([](const QString &, QObject *, Assets::FetchDone done) { done(false, {}); });
        // A row on its own without a panel, 300 wide. It is declared last, so it is destroyed
        // before the launcher and the stage.
        InboxItem row(item(0, 1, address, {{"is_url", 1}}), 300);
        Assets::setFetcher({});
        QVERIFY(row.isComplete());
        row.textBox()->dispatchEvent(QStringLiteral("click"));
        // The launcher is the only way out of the program, so what it has recorded shows whether
        // an address was let through.
        QCOMPARE(launcher.opened.size(), opened ? 1 : 0);
    }

    // The native input gives way to the wait dialog and to pop-ups.
    void inputUnderPopUps()
    {
        Fixture f;
        f.inbox->messageList = sampleList();
        Inbox *panel = f.open();
        QVERIFY(!panel->chatInput->isFrozen());
        V::showLoadingDialog();
        // The wait dialog freezes the input just as a pop-up does, and taking it away must thaw it
        // again.
        QVERIFY(panel->chatInput->isFrozen());
        V::hideLoadingDialog();
        QVERIFY(!panel->chatInput->isFrozen());
        panel->chatInput->setText("Đang viết");
        Dialog::showInfoDialog(nullptr, "Thông báo");
        QVERIFY(panel->chatInput->isFrozen());
        // While the native input is frozen, a label on the stage shows the text typed so far, so
        // it doesn't vanish behind the dialog.
        QCOMPARE(panel->chatInput->promptDisplay->text(), QString("Đang viết"));
        CPopUp::removeAllPopUp();
        QVERIFY(!panel->chatInput->isFrozen());
        // The settings given 0.3 s after opening.
        QCOMPARE(panel->chatInput->maxChars(), Inbox::MAX_CHARS);
        QCOMPARE(panel->chatInput->returnKeyLabel(), QString("go"));
        QCOMPARE(panel->chatInput->borderWeight(), 2 * CData::ratio);
    }

    // Closing: the flag drops at once, the dim layer and the close picture
    // stop answering, "hidden" after the fade.
    void closing()
    {
        Fixture f;
        Inbox *panel = f.open();
        QCOMPARE(V::inbox.data(), panel);
        QVERIFY(V::isShowingInbox);
        int hidden = 0;
        panel->addEventListener("hidden", [&hidden](StageEvent &) { ++hidden; });
        // Turns null when the panel is deleted, which shows that closing also frees it.
        QPointer<Inbox> guard(panel);
        clickItem(f.stage->stage.get(), panel->closeButton());
        QVERIFY(!V::isShowingInbox);
        // With the listener gone, a tap during the fade can't start a second closing. The flag is
        // down already, although the panel can still be seen.
        QVERIFY(!panel->dimLayer()->hasEventListener("click"));
        f.settle(OverlayMenu::FADE_MS + 40);
        // Counted and not just noted, so a second "hidden" would fail the test too.
        QCOMPARE(hidden, 1);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!guard);

        // A tap on the dim layer closes it too; a panel freed at once clears the flag.
        panel = f.open();
        // The tap is given a point near the corner of the layer, because its middle could lie
        // under the panel.
        clickItem(f.stage->stage.get(), panel->dimLayer(), QPointF(10, 10));
        QVERIFY(!V::isShowingInbox);
        f.settle(OverlayMenu::FADE_MS + 40);
        panel = f.open();
        // Deleted without closeThis() and without a fade, so the flag has to be cleared on
        // destruction as well.
        delete panel;
        QVERIFY(!V::isShowingInbox);
    }

    // The lobby-sized window of the desktop.
    void atTheDesktopSize()
    {
        Fixture f(1280, 720);
        f.inbox->messageList = sampleList();
        f.inbox->messageList.append(item(0, 1, "http://pics.test/good-banner.png", {{"is_url", 1}}));
        f.inbox->messageList.append(item(0, 1, "https://keldora.test/html/nhap_mon.html", {{"is_url", 1}}));
        Inbox *panel = f.open();
        f.settle(Inbox::SCROLL_AGAIN_MS);
        // Half of the 1280 width and three quarters of the 720 height.
        QCOMPARE(panel->panelBox()->size(), QSizeF(640, 540));
        // 640 + 640 = 1280 and 180 + 540 = 720, so the panel ends exactly at the right and bottom
        // edges of the stage.
        QCOMPARE(panel->panelBox()->pos(), QPointF(640, 180));
        f.shot("inbox-1280x720");
    }
};

QTEST_MAIN(TestInbox)
#include "tst_inbox.moc"
