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
#include "views/stage/HGroup.h"
#include "views/stage/Label.h"
#include "views/stage/PushButton.h"
#include "views/stage/VGroup.h"

#include <QLineEdit>
#include <QtTest>
#include <cmath>

namespace {
// One stage size to render at. The name becomes part of the data row names and of the PNG names,
// so two entries sharing a name would overwrite each other's pictures.
struct Screen
{
    const char *name;
    int w, h;
};
// dialogs_data() walks this array with a fixed bound of 2, while waitDialog() and widgets() take
// whatever it holds. Adding an entry therefore means raising that bound too.
const Screen kScreens[] = {{"phone", 1920, 1080}, {"desktop", 960, 540}};

// Picks sample text to suit a dialog state by exact string comparison. A state not named here
// falls through to the leave-table question, so a newly added state still gets a message of
// realistic length.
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

// QtTest runs the private slots as tests in declaration order, with dialogs_data() feeding rows to
// dialogs() instead of running as a test. Each test builds a new StageFixture for the screen it
// draws, so widgets must be created after the fixture and not carried over to the next one.
class TestLook : public QObject
{
    Q_OBJECT
  private slots:
    // Crosses the screens with the dialog states, one row per pair. The row carries the index into
    // kScreens, and a state "state_error" on screen 0 would be reported as "phone_state_error".
    void dialogs_data()
    {
        QTest::addColumn<int>("screen");
        QTest::addColumn<QString>("state");
        for (int i = 0; i < 2; ++i)
            for (const QString &st : Dialog::states())
                QTest::newRow(qPrintable(QString(kScreens[i].name) + "_" + st)) << i << st;
    }
    // Runs once per row: opens the dialog in the given state, saves a picture cropped to it, then
    // checks that the message and title stay inside its bounds.
    void dialogs()
    {
        QFETCH(int, screen);
        QFETCH(QString, state);
        const Screen sc = kScreens[screen];
        StageFixture s(sc.w, sc.h);
        auto *d = new Dialog;
        d->setCurrentState(state);
        d->setMessage(messageFor(state));
        // The prefix matches both state_update and state_updatecancel; the other states keep the
        // title the dialog already has.
        if (state.startsWith("state_update"))
            d->setTitle("Đã có phiên bản mới!");
        // Shown before it is measured, because the mapRectToScene() calls below depend on where
        // the dialog sits on the stage.
        CPopUp::addAndShowPopUp(d);
        // toAlignedRect() rounds outwards to whole pixels, then 12 pixels are added on each side.
        // Edges at 100.4 and 300.6 become 100 and 301, then 88 and 313. This margin is not scaled,
        // so it is equally wide on both screens.
        const QRect r = d->mapRectToScene(d->boundingRect()).toAlignedRect().adjusted(-12, -12, 12, 12);
        const QString path = saveShot(s.stage.get(), QString("dialog_%1_%2").arg(sc.name, state), r);
        QVERIFY(QFile::exists(path));
        // Nothing sticks out of the dialog.
        const QRectF box = d->mapRectToScene(d->boundingRect());
        // The casts give the braced list a single element type. Both parts are compared in scene
        // coordinates with the dialog's own bounds, without the 12 pixel margin; a part that just
        // touches the edge still passes.
        for (DisplayObject *part :
             {static_cast<DisplayObject *>(d->lblMessage), (DisplayObject *)d->titleLabel})
            QVERIFY(box.contains(part->mapRectToScene(part->boundingRect())));
        // Done while the fixture is still alive, since s is destroyed only when the function
        // returns, and it leaves no popup open for the next row.
        CPopUp::removeAllPopUp();
    }

    // Passes no crop rectangle to saveShot(), unlike the other two tests.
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

    // Builds the widget groups one after another and hands each to shot(). It makes no assertions
    // of its own, so a wrong look shows up only when the pictures are viewed.
    void widgets()
    {
        for (const Screen &sc : kScreens) {
            StageFixture s(sc.w, sc.h);
            // Read after the fixture is built, so that each pass uses the ratio in force for its
            // screen. Sizes written with "* r" are scaled here; plain ones, such as setSize(120,
            // 34), are handed to the widget unscaled.
            const qreal r = CData::ratio;
            // Added first so that it lies behind the groups, as siblings stack in insertion order.
            // It stays in place for the whole pass while the groups come and go.
            auto *felt = new Box;
            felt->setFillColor(0x1E5B3A);
            felt->setGradientTo(0x0F3A23);
            felt->fillParent();
            s->appRoot()->addChild(felt);
            // Shows one group alone, saves it, and takes it away.
            auto shot = [&](const QString &name, DisplayObject *content) {
                // Rounded so the group starts on a whole pixel: a ratio of 0.53 gives 10.6, which
                // becomes 11.
                content->setPos(std::round(20 * r), std::round(20 * r));
                s->appRoot()->addChild(content);
                // Joins the group's own bounds with those of its children, so neither empty space
                // in the group nor a child sticking out is cut off. The margin stays below the 20
                // * r offset: at a ratio of 0.53 it is 7 against 11, leaving 4 pixels to the stage
                // edge.
                QRect box = content->mapRectToScene(content->childrenBoundingRect() | content->boundingRect())
                                .toAlignedRect()
                                .adjusted(-int(14 * r), -int(14 * r), int(14 * r), int(14 * r));
                saveShot(s.stage.get(), QString("widgets_%1_%2").arg(sc.name, name), box);
                // Deletes the children along with the group, so pointers to widgets inside it must
                // not be used after shot() returns.
                delete content;
            };
            auto column = [&] {
                auto *c = new VGroup;
                c->setGap(12 * r);
                return c;
            };

            auto *labels = column();
            labels->addChild(BasicGroup::newStaticLabel("Nhãn tĩnh cỡ 20, đậm", 30, 20, "bold"));
            auto *outlined = BasicGroup::newStaticLabel("Chữ viền đen (độ dày 2)", 30, 22, "bold", 0xFFE680);
            auto *stroke = new BorderStrokeFilter;
            stroke->setColor(0x000000);
            stroke->setWeight(2 * r);
            // The item takes ownership of the effect, so stroke is not deleted here and cannot be
            // shared with a second label.
            outlined->setGraphicsEffect(stroke);
            labels->addChild(outlined);
            labels->addChild(
                new BorderedLabel("+ 25.000 Bảo", 18 * r, "bold", 0xFFE680, 0x000000, 0.7, 5, 0xFFE680, 1));
            auto *mbl = new MobileAutoSizeBorderedLabel;
            mbl->text = "Bàn 12";
            mbl->bgColor = 0x7A3E12;
            mbl->setSize(120, 34);
            labels->addChild(mbl);
            shot("labels", labels);

            auto *buttons = column();
            buttons->addChild(BasicGroup::newButton("Nút chuẩn", 18, 160, 36));
            auto *row = new HGroup;
            row->setGap(10 * r);
            // Exists only to call the newTableActionButton() and newTextMenuItem() members. It
            // lives on the stack and is never added to the stage, so nothing else may take
            // ownership of it.
            BasicGroup factory;
            for (const char *c : {"Bốc", "Đánh", "Ăn", "Ù"})
                row->addChild(factory.newTableActionButton(c, 120, 50, 24));
            buttons->addChild(row);
            auto *bets = new HGroup;
            bets->setGap(10 * r);
            // The namespace is spelled out because two different ImageButton headers are included.
            for (const char *c : {"1K", "10K", "100K"})
                bets->addChild(new components::ImageButton(Assets::getTexture("bachthu_raise_normal"),
                                                           Assets::getTexture("bachthu_raise_focus"), 90, 40,
                                                           c, 18, "bold", 0xFFFFFF, 0xFFE680, 90));
            buttons->addChild(bets);
            auto *cb = new ColoredButton;
            cb->text = "NẠP NGAY";
            cb->autoSize = true;
            cb->baseCornerRadius = 8;
            cb->setSize(150, 40);
            buttons->addChild(cb);
            auto *radios = new HGroup;
            radios->setGap(16 * r);
            for (const char *c : {"Thẻ cào", "SMS"}) {
                auto *rb = new MobileAutoSizeRadioButton(c);
                rb->baseFontSize = 16;
                // Both buttons get the same group name, which makes them alternatives to each
                // other.
                rb->setGroupName("pay");
                rb->captionLabel()->setColor(0xFFFFFF);
                radios->addChild(rb);
            }
            buttons->addChild(radios);
            // Selected once both buttons are in the row, so the picture shows one on and one off.
            // The cast result is used unchecked, so the first child has to be a RadioButton.
            qobject_cast<RadioButton *>(radios->displayChildren().first())->setSelected(true);
            shot("buttons", buttons);

            // The box fixes the width at 300 * r; the panel fills it from behind, and the list,
            // added later, is drawn on top at 100 percent of that width.
            auto *menuBox = new Group;
            menuBox->setWidth(300 * r);
            auto *menuPanel = new Box;
            menuPanel->setFillColor(0xF2E9DA);
            menuPanel->setRadius(8 * r, 8 * r);
            menuPanel->fillParent();
            menuBox->addChild(menuPanel);
            auto *menu = new VGroup;
            menu->setGap(0);
            menu->setHorizontalAlign("justify");
            menu->setPercentWidth(100);
            const QList<QPair<const char *, const char *>> rows{{"Cài đặt bàn", "icon_setting_table"},
                                                                {"Ghi điểm", "icon_score"},
                                                                {"Rời bàn", "icon_logout"}};
            for (const auto &[title, icon] : rows) {
                auto *mi = new MenuItem;
                mi->setIcon(Assets::getTexture(icon));
                mi->setTitle(title);
                mi->setUseSeperator(true);
                menu->addChild(mi);
            }
            for (const char *t : {"Hướng dẫn chơi", "Luật tính điểm"}) {
                auto *tm = new TextMenuItem;
                tm->setTitle(t);
                menu->addChild(tm);
            }
            menu->addChild(factory.newTextMenuItem("Dòng chữ của thực đơn"));
            menuBox->addChild(menu);
            shot("menu", menuBox);

            auto *inputs = column();
            // Adds the field to the column and returns it for further styling. The column keeps
            // ownership, so callers must not delete it.
            auto input = [&](const QString &prompt, bool masked, const QString &text) {
                auto *in = new CTextInput;
                in->setSize(280 * r, 38 * r);
                in->setPrompt(prompt);
                in->setFontSize(18 * r);
                in->setPaddingLeft(8 * r);
                in->setBorderColor(0xE8C27A);
                in->setTextColor(0xFFFFFF);
                in->setDisplayAsPassword(masked);
                in->setText(text);
                inputs->addChild(in);
                return in;
            };
            // Empty text lets the prompt show; the calls that follow cover plain, masked and
            // frozen fields.
            input("Tên đăng nhập", false, "");
            input("Tên đăng nhập", false, "hoanglong");
            input("Mật khẩu", true, "matkhau9");
            CTextInput *frozen = input("Mật khẩu (đóng băng)", true, "matkhau9");
            // The colours are set before freeze(), so they are already in place when the field is
            // frozen.
            frozen->setTextColor(0x000000);
            frozen->setTextBGColor(0xFFFFFF);
            frozen->setUseTextBGColor(true);
            frozen->freeze();
            input("Mã quà tặng (đóng băng)", false, "")->freeze();
            auto *plain = new MobileAutoSizeTextInput;
            plain->setSize(280, 34);
            plain->setText("Ô nhập chuẩn");
            inputs->addChild(plain);
            shot("inputs", inputs);

            auto *icons = new HGroup;
            icons->setGap(30 * r);
            icons->setPadding(14 * r);
            icons->addChild(new BadgedIcon(Assets::getTexture("icon_friend"), 70, 70, true, "5"));
            icons->addChild(new BadgedIcon(Assets::getTexture("icon_lucky_gift"), 70, 70, true, "2"));
            icons->addChild(new BadgedIcon(Assets::getTexture("icon_cskh"), 70, 70, true, "12"));
            // These two differ in count and in "bottom" versus "top", so the two placements can be
            // compared side by side.
            icons->addChild(new BadgedIcon(Assets::getTexture("icon_friend_no_circle"), 50, 50, true, "3", 20,
                                           20, "bottom", 14));
            icons->addChild(new BadgedIcon(Assets::getTexture("icon_friend_no_circle"), 50, 50, true, "9", 20,
                                           20, "top", 14));
            auto *close = new MobileImageButton;
            close->src = "icon_close.png";
            close->autoSize = true;
            close->setSize(44, 44);
            icons->addChild(close);
            shot("badges", icons);

            auto *list = new VGroup;
            list->setGap(0);
            list->setWidth(320 * r);
            list->setHorizontalAlign("justify");
            // i % 2 alternates 0, 1, 0, 1, and only i == 1 is selected. The second row thus shows
            // the flag with selection, the fourth the flag alone.
            for (int i = 0; i < 4; ++i) {
                auto *e = new ExpandableListItem(i, QString("Bảng điểm %1").arg(i + 1), true, 26, 16, 26,
                                                 i % 2, "12 ván · 4 người chơi");
                e->render();
                list->addChild(e);
                if (i == 1)
                    e->setSelected(true);
            }
            shot("list", list);

            auto *notice = new Group;
            // Takes 20 * r off each side to match the offset shot() applies: on a 1920 wide stage
            // at ratio 1 it is 1880 wide and runs from 20 to 1900.
            notice->setSize(sc.w - 40 * r, 120 * r);
            auto *slide = new SlideUpText("Chào mừng Hoàng Long đã đăng nhập thành công!");
            // The text is given its container here instead of through addChild(), and the picture
            // is taken straight afterwards.
            slide->start2(notice, {});
            shot("slide_up", notice);
        }
    }
};

// Supplies main(). As the Q_OBJECT class is defined in a .cpp file, its moc output has to be
// included after it, or the build fails at link time.
QTEST_MAIN(TestLook)
#include "tst_look.moc"
