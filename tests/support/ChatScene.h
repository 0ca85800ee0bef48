#pragma once

#include "StageTest.h"

#include "CData.h"
#include "CPopUp.h"
#include "V.h"
#include "components/CTextInput.h"
#include "components/ChatCalloutsMessage.h"
#include "socket/ServerLink.h"
#include "views/ChatCallouts.h"
#include "views/ChatFull.h"
#include "views/ChatMinimized.h"
#include "views/base/RootView.h"
#include "views/base/core/ViewNavigator.h"
#include "views/table/Table.h"
#include "views/welcome/Welcome.h"

#include <QJsonObject>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <memory>

// The app's root view on manual time with the table screen current at
// 1280 x 720, the chat log's display installed, four seated players ("me"
// at the bottom, "right", "top", "left") and every send recorded.
struct ChatScene
{
    struct Sent
    {
        QString event;
        QJsonObject body;
        // The full chat was open when the send went out.
        bool chatFullOpen;
    };

    ManualTime time;
    std::unique_ptr<StageFixture> stage;
    RootView *root = nullptr;
    QList<Sent> sent;

    explicit ChatScene(int w = 1280, int h = 720, const QJsonObject &tableInfo = {{"id", "T1"}})
    {
        Welcome::startsRoad = false;
        V::initChatEmoticons();
        CData::chatMessages = {};
        CData::chatData = QStringLiteral("Chúc quý khách may mắn");
        CData::chatUser = QStringLiteral("Hệ thống");
        CData::objTableInfo = tableInfo;
        ServerLink::sender = [this](const QString &event, const QJsonObject &body, ServerLink::Reply) {
            sent.append({event, body, !V::chatFull.isNull()});
        };
        stage = std::make_unique<StageFixture>(w, h);
        (*stage)->winId();
        root = new RootView;
        (*stage)->appRoot()->addChild(root);
        root->viewActivate();
        V::navigator()->replaceView(viewClass<Table>());
        Clock::advance(ViewNavigator::SLIDE_MS + 50);
        QApplication::processEvents();
        CData::models.match.accountPositions = {"me", "right", "top", "left"};
        ChatCallouts::install();
    }
    ~ChatScene()
    {
        CPopUp::removeAllPopUp();
        V::hideLoadingDialog();
        CData::showChatCallout = {};
        CData::showChatLine = {};
        ServerLink::sender = {};
        V::chatFull.clear();
        V::tableView.clear();
        V::currentView.clear();
        stage.reset();
    }

    Stage *view() const { return stage->stage.get(); }
    Table *table() const { return V::tableView.data(); }
    ChatMinimized *strip() const { return table()->chatMinimized(); }

    // The texts of the "send chat" events sent so far.
    QStringList chatTexts() const
    {
        QStringList out;
        for (const Sent &s : sent)
            if (s.event == QLatin1String("send chat"))
                out << s.body.value("m").toString();
        return out;
    }
    QList<Sent> chatSends() const
    {
        QList<Sent> out;
        for (const Sent &s : sent)
            if (s.event == QLatin1String("send chat"))
                out << s;
        return out;
    }

    // Types into the native field as a player does, then presses return.
    static void type(CTextInput *input, const QString &text, bool enter = true)
    {
        QLineEdit *edit = input->lineEdit();
        edit->setFocus();
        for (const QChar c : text) {
            if (c.unicode() < 0x80) {
                QTest::keyClick(edit, char(c.unicode()));
                continue;
            }
            // A letter the key table does not know arrives as its text.
            QKeyEvent down(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(edit, &down);
            QKeyEvent up(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(edit, &up);
        }
        if (enter)
            QTest::keyClick(input->lineEdit(), Qt::Key_Return);
    }

    // The phone's back key (Escape on the desktop), pressed and let go.
    void pressBack() const
    {
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(view()->windowHandle(), &down);
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(view()->windowHandle(), &up);
    }

    ChatFull *openFull() const
    {
        clickItem(view(), strip()->groupMessage);
        QApplication::processEvents();
        return V::chatFull.data();
    }

    // Lets the closed full chat go.
    static void settle()
    {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The speech bubbles over a table now.
    static QList<ChatCalloutsMessage *> bubblesOn(Table *table)
    {
        QList<ChatCalloutsMessage *> out;
        for (DisplayObject *d : table->displayChildren())
            if (auto *c = qobject_cast<ChatCalloutsMessage *>(d))
                out << c;
        return out;
    }
    QList<ChatCalloutsMessage *> bubbles() const { return bubblesOn(table()); }
};
