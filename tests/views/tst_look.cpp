// Renders every widget and dialog state into PNG files under
// $KELDORA_SCREENSHOT_DIR, at a phone's scale and at a desktop window's.
#include "StageTest.h"

#include "Assets.h"
#include "CPopUp.h"
#include "V.h"
#include "components/BorderedLabel.h"
#include "components/CTextInput.h"
#include "components/ColoredButton.h"
#include "components/MenuItem.h"
#include "components/MobileAutoSizeBorderedLabel.h"
#include "components/MobileAutoSizeButton.h"
#include "components/MobileAutoSizeLabel.h"
#include "components/MobileAutoSizeRadioButton.h"
#include "components/MobileAutoSizeTextInput.h"
#include "components/MobileImageButton.h"
#include "components/SlideUpText.h"
#include "components/TextMenuItem.h"
#include "filters/BorderStrokeFilter.h"
#include "views/Dialog.h"
#include "views/LoadingDialog.h"
#include "views/base/BadgedIcon.h"
#include "views/base/BasicGroup.h"
#include "views/base/ExpandableListItem.h"
#include "views/base/ImageButton.h"
#include "views/base/components/ImageButton.h"
#include "views/stage/Box.h"
#include "views/stage/Label.h"
#include "views/stage/PushButton.h"
#include "views/stage/HGroup.h"
#include "views/stage/VGroup.h"

#include <QLineEdit>
#include <QtTest>

namespace {
struct Screen
{
    const char *name;
    int w, h;
};
const Screen kScreens[] = {{"phone", 1920, 1080}, {"desktop", 800, 480}};

QString messageFor(const QString &state)
{
    if (state == "state_3topupcancel" || state == "state_topupcancel")
        return "Tài khoản của bạn không đủ Bảo để vào bàn này.\nHãy nạp thêm Bảo để tiếp tục chơi.";
    if (state == "state_update" || state == "state_updatecancel")
        return "Phiên bản 1.2.0 đã có trên cửa hàng. Cập nhật ngay để chơi tiếp!";
    if (state == "state_invitecancel")
        return "Người chơi Hoàng Long mời bạn vào bàn 7 (mức cược 5.000 Bảo).";
    if (state == "state_error")
        return "Mất kết nối đến máy chủ. Quý khách vui lòng kiểm tra lại kết nối mạng.";
    return "Bạn có chắc chắn muốn rời khỏi bàn chơi? Ván đang chơi sẽ bị tính thua.";
}
} // namespace

class TestLook : public QObject
{
    Q_OBJECT
private slots:
    void dialogs_data()
    {
        QTest::addColumn<int>("screen");
        QTest::addColumn<QString>("state");
        for (int i = 0; i < 2; ++i)
            for (const QString &st : Dialog::states())
                QTest::newRow(qPrintable(QString(kScreens[i].name) + "_" + st)) << i << st;
    }
    void dialogs()
    {
        QFETCH(int, screen);
        QFETCH(QString, state);
        const Screen sc = kScreens[screen];
        StageFixture s(sc.w, sc.h);
        auto *d = new Dialog;
        d->setCurrentState(state);
        d->setMessage(messageFor(state));
        if (state.startsWith("state_update"))
            d->setTitle("Đã có phiên bản mới!");
        CPopUp::addAndShowPopUp(d);
        const QRect r = d->mapRectToScene(d->boundingRect()).toAlignedRect().adjusted(-12, -12, 12, 12);
        const QString path = saveShot(s.stage.get(), QString("dialog_%1_%2").arg(sc.name, state), r);
        QVERIFY(QFile::exists(path));
        // Nothing sticks out of the dialog.
        const QRectF box = d->mapRectToScene(d->boundingRect());
        for (DisplayObject *part : {static_cast<DisplayObject *>(d->lblMessage), (DisplayObject *)d->titleLabel})
            QVERIFY(box.contains(part->mapRectToScene(part->boundingRect())));
        CPopUp::removeAllPopUp();
    }

    void waitDialog()
    {
        for (const Screen &sc : kScreens) {
            StageFixture s(sc.w, sc.h);
            V::showLoadingDialog();
            saveShot(s.stage.get(), QString("wait_dialog_%1").arg(sc.name));
            V::hideLoadingDialog();
            // Made at this screen's scale: the next screen makes its own.
            delete V::loadingDialog.data();
        }
    }

    void widgets()
    {
        for (const Screen &sc : kScreens) {
            StageFixture s(sc.w, sc.h);
            const qreal r = CData::ratio;
            auto *sheet = new BasicGroup;
            s->appRoot()->addChild(sheet);
            auto *bg = sheet->newRect(0x1E5B3A, 0xFFFFFF, 0, 0, 0, 0, 0, 0, 0);
            bg->setGradientTo(0x0F3A23);
            sheet->addChild(bg);
            sheet->setSize(sc.w, sc.h);

            auto *col1 = new VGroup;
            col1->setPadding(16 * r);
            col1->setGap(12 * r);
            sheet->addChild(col1);
            col1->addChild(BasicGroup::newStaticLabel("Nhãn tĩnh 20 đậm", 30, 20, "bold"));
            auto *outlined = BasicGroup::newStaticLabel("Chữ viền đen (weight 2)", 30, 22, "bold", 0xFFE680);
            auto *stroke = new BorderStrokeFilter;
            stroke->setColor(0x000000);
            stroke->setWeight(2 * r);
            outlined->setGraphicsEffect(stroke);
            col1->addChild(outlined);
            col1->addChild(BasicGroup::newButton("Nút chuẩn", 18, 160, 36));
            auto *row = new HGroup;
            row->setGap(10 * r);
            for (const char *c : {"Bốc", "Đánh", "Ăn", "Ù"})
                row->addChild(sheet->newTableActionButton(c, 120, 50, 24));
            col1->addChild(row);
            auto *img = new components::ImageButton(Assets::getTexture("bachthu_raise_normal"),
                                                    Assets::getTexture("bachthu_raise_focus"), 90, 40, "10K", 18,
                                                    "bold", 0xFFFFFF, 0xFFE680, 90);
            col1->addChild(img);
            auto *bl = new BorderedLabel("+ 25.000 Bảo", 18 * r, "bold", 0xFFE680, 0x000000, 0.7, 5, 0xFFE680, 1);
            col1->addChild(bl);
            auto *mbl = new MobileAutoSizeBorderedLabel;
            mbl->text = "Bàn 12";
            mbl->bgColor = 0x7A3E12;
            mbl->setSize(120, 34);
            col1->addChild(mbl);
            auto *cb = new ColoredButton;
            cb->text = "NẠP NGAY";
            cb->autoSize = true;
            cb->baseCornerRadius = 8;
            cb->setSize(150, 40);
            col1->addChild(cb);
            auto *radios = new HGroup;
            for (const char *c : {"Thẻ cào", "SMS"}) {
                auto *rb = new MobileAutoSizeRadioButton(c);
                rb->baseFontSize = 16;
                rb->setGroupName("pay");
                rb->captionLabel()->setColor(0xFFFFFF);
                radios->addChild(rb);
            }
            col1->addChild(radios);
            qobject_cast<RadioButton *>(radios->displayChildren().first())->setSelected(true);

            auto *col2 = new VGroup;
            col2->setPadding(16 * r);
            col2->setGap(10 * r);
            col2->setHorizontalAlign("justify");
            col2->setWidth(300 * r);
            col2->setLeft(sc.w / 2.0);
            sheet->addChild(col2);
            auto *menuPanel = new Box;
            auto *menu = new VGroup;
            menu->setGap(0);
            menu->setHorizontalAlign("justify");
            menu->setPercentWidth(100);
            menuPanel->setFillColor(0xF2E9DA);
            menuPanel->setRadius(8 * r, 8 * r);
            for (const char *t : {"Cài đặt bàn", "Ghi điểm", "Rời bàn"}) {
                auto *mi = new MenuItem;
                mi->setIcon(Assets::getTexture(t[0] == 'C' ? "icon_setting_table" : t[0] == 'G' ? "icon_score" : "icon_logout"));
                mi->setTitle(t);
                mi->setUseSeperator(true);
                menu->addChild(mi);
            }
            for (const char *t : {"Hướng dẫn chơi", "Luật tính điểm"}) {
                auto *tm = new TextMenuItem;
                tm->setTitle(t);
                menu->addChild(tm);
            }
            menu->addChild(sheet->newTextMenuItem("Dòng chữ của thực đơn"));
            auto *menuBox = new Group;
            menuPanel->setLeft(0);
            menuPanel->setRight(0);
            menuPanel->setTop(0);
            menuPanel->setBottom(0);
            menuBox->addChild(menuPanel);
            menuBox->addChild(menu);
            col2->addChild(menuBox);

            auto *form = new Group;
            form->setHeight(40 * r);
            auto *in1 = new CTextInput;
            in1->setSize(260 * r, 36 * r);
            in1->setPrompt("Tên đăng nhập");
            in1->setFontSize(18 * r);
            in1->setPaddingLeft(8 * r);
            in1->setBorderColor(0xE8C27A);
            col2->addChild(in1);
            auto *in2 = new CTextInput;
            in2->setSize(260 * r, 36 * r);
            in2->setPrompt("Mật khẩu");
            in2->setFontSize(18 * r);
            in2->setPaddingLeft(8 * r);
            in2->setDisplayAsPassword(true);
            in2->setTextColor(0xFFFFFF);
            in2->setText("matkhau9");
            in2->setBorderColor(0xE8C27A);
            col2->addChild(in2);
            auto *in3 = new CTextInput;
            in3->setSize(260 * r, 36 * r);
            in3->setPrompt("Mật khẩu (đóng băng)");
            in3->setFontSize(18 * r);
            in3->setPaddingLeft(8 * r);
            in3->setDisplayAsPassword(true);
            in3->setText("matkhau9");
            in3->setTextColor(0x000000);
            in3->setTextBGColor(0xFFFFFF);
            in3->setUseTextBGColor(true);
            col2->addChild(in3);
            in3->freeze();
            auto *plain = new MobileAutoSizeTextInput;
            plain->setSize(260, 34);
            plain->setText("Ô nhập chuẩn");
            col2->addChild(plain);
            delete form;

            auto *icons = new HGroup;
            icons->setGap(24 * r);
            icons->setPaddingTop(12 * r);
            icons->addChild(new BadgedIcon(Assets::getTexture("icon_friend"), 70, 70, true, "5"));
            icons->addChild(new BadgedIcon(Assets::getTexture("icon_cskh"), 70, 70, true, "12"));
            icons->addChild(new BadgedIcon(Assets::getTexture("icon_friend_no_circle"), 50, 50, true, "3", 20, 20,
                                           "bottom", 14));
            auto *close = new MobileImageButton;
            close->src = "icon_close.png";
            close->autoSize = true;
            close->setSize(44, 44);
            icons->addChild(close);
            col2->addChild(icons);

            auto *list = new VGroup;
            list->setGap(0);
            list->setHorizontalAlign("justify");
            for (int i = 0; i < 3; ++i) {
                auto *e = new ExpandableListItem(i, QString("Bảng điểm %1").arg(i + 1), true, 26, 16, 26, i % 2,
                                                 "12 ván · 4 người chơi");
                e->render();
                list->addChild(e);
                if (i == 1)
                    e->setSelected(true);
            }
            col2->addChild(list);

            auto *slide = new SlideUpText("Chào mừng Hoàng Long đã đăng nhập thành công!");
            slide->start2(sheet, {});
            saveShot(s.stage.get(), QString("widgets_%1").arg(sc.name));
        }
    }
};

QTEST_MAIN(TestLook)
#include "tst_look.moc"
