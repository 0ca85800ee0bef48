// The card and manual-card tabs of the top-up screen: one shared content
// group, two provider lists, two submits.

#include "topup/TopupTabbedView.h"

#include "Assets.h"
#include "CData.h"
#include "Common.h"
#include "Config.h"
#include "V.h"
#include "components/CTextInput.h"
#include "filters/BorderStrokeFilter.h"
#include "socket/ServerLink.h"
#include "support/JsonRead.h"
#include "support/JsonTruth.h"
#include "topup/TopupCardItem.h"
#include "views/Dialog.h"
#include "views/stage/HGroup.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"
#include "views/stage/VGroup.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QUrl>

namespace {
// One width for both captions, so the serial and code inputs start at the same x: 130 plus the
// row's gap of 6.
constexpr qreal kCaptionWidth = 130;

// A missing section gives an empty object, so the tab then simply has no provider tiles.
QJsonObject cardConfig()
{
    return Config::PAYMENT.value(QLatin1String("card")).toObject();
}

QJsonObject manualConfig()
{
    return Config::PAYMENT.value(QLatin1String("card_manual")).toObject();
}

Label *outlined(Label *label, qreal weight)
{
    // The label takes ownership of the effect through setGraphicsEffect, so nothing else has to
    // delete it.
    auto *outline = new BorderStrokeFilter(label);
    outline->setColor(0xFFFFFF);
    outline->setWeight(weight);
    label->setGraphicsEffect(outline);
    return label;
}

CTextInput *cardInput(const QString &prompt)
{
    const qreal r = CData::ratio;
    auto *input = CTextInput::framed(260 * r, 40 * r, 20 * r, 10 * r);
    input->setPrompt(prompt);
    // The native field lies above everything: it gives way to every pop-up
    // and to the wait dialog above the top-up screen.
    input->freezeUnderPopUps();
    return input;
}
} // namespace

// Built once by whichever of the two tabs is entered first, then refilled by enterCard or
// showManualForm. The sizes come from content, which must already exist and have its final size.
void TopupTabbedView::buildCardGroup()
{
    const qreal r = CData::ratio;
    cardGroup = new BasicGroup;
    cardGroup->setPos(20 * r, 10 * r);
    // Takes off twice the position on each axis, which leaves equal margins: 20 left and right, 10
    // above and below.
    cardGroup->setSize(content->width() - 40 * r, content->height() - 20 * r);
    auto *column = new VGroup;
    column->setGap(8 * r);
    column->setHorizontalAlign(QStringLiteral("center"));
    column->setWidth(cardGroup->width());

    cardTitle = outlined(newStaticLabel(QStringLiteral("NẠP THẺ CÀO"), 30, 22, QStringLiteral("bold"), 0xBE1200,
                                        QStringLiteral("middle"), QStringLiteral("center")),
                         4);
    column->addChild(cardTitle);
    cardInstruct = newStaticLabel(QString(), 20, 14, QStringLiteral("normal"), 0xFFFFFF, QStringLiteral("middle"),
                                  QStringLiteral("center"));
    cardInstruct->setWidth(cardGroup->width());
    column->addChild(cardInstruct);
    cardProviders = new HGroup;
    cardProviders->setGap(14 * r);
    // The manual provider's instruction picture stands beside the tiles: a
    // phone screen has no height for it under the inputs.
    providerLine = new HGroup;
    providerLine->setGap(20 * r);
    providerLine->addChild(cardProviders);
    column->addChild(providerLine);

    cardInputRow = new HGroup;
    cardInputRow->setGap(16 * r);
    cardInputRow->setVerticalAlign(QStringLiteral("top"));
    cardInputGroup = new VGroup;
    cardInputGroup->setGap(6 * r);
    // A caption and its input on one row.
    const auto inputRow = [this, r](const QString &caption, const QString &prompt, Label *&label, CTextInput *&input) {
        // The label and input parameters are references to member pointers, so this call fills the
        // members. The row is returned because setSerialRow needs it to take the serial row out
        // and put it back.
        auto *row = new HGroup;
        row->setGap(6 * r);
        label = newStaticLabel(caption, 40, 18, QStringLiteral("bold"), 0xFFFFFF, QStringLiteral("middle"),
                               QStringLiteral("right"));
        label->setWidth(kCaptionWidth * r);
        input = cardInput(prompt);
        row->addChild(label);
        row->addChild(input);
        cardInputGroup->addChild(row);
        return row;
    };
    seriHGroup = inputRow(QStringLiteral("Số Seri:"), QStringLiteral("Nhập số seri"), serialLabel, serial);
    codeRow = inputRow(QStringLiteral("Mã thẻ:"), QStringLiteral("Nhập mã thẻ cào"), codeLabel, code);
    // Not added to any parent yet: showManualForm puts it into providerLine and enterCard takes it
    // out.
    providerInstructImage = new Picture;
    providerInstructImage->setSmooth(true);
    providerInstructImage->setSize(304.8 * r, 120 * r);
    cardInputRow->addChild(cardInputGroup);
    cardInputGroup2 = new VGroup;
    okButton = newImage(Assets::getTexture(QStringLiteral("topup_btn_submit")), 120, 86);
    okButton->setButtonMode(true);
    okButton->setPressFade(true);
    okButton->onClick(
        [this] {
            // The flag is read at each press, since the one button serves both tabs and the group
            // is not rebuilt when the tab changes.
            if (isBoundToManual)
                submitManual();
            else
                submitCard();
        },
        this);
    cardInputGroup2->addChild(okButton);
    cardInputRow->addChild(cardInputGroup2);
    // Hidden until a tile is selected, because both submits send the provider that the selection
    // stores.
    cardInputRow->setVisible(false);
    column->addChild(cardInputRow);
    cardGroup->addChild(column);
    content->addChildAt(cardGroup, 1);
}

// Builds the pending-card and error faces of the manual tab, both hidden; the third face, the
// form, is cardGroup itself. errorLabel doubles as the sign that this has run: enterCardManual and
// leaveCardManual test it.
void TopupTabbedView::buildManualFaces()
{
    const qreal r = CData::ratio;
    // Matches the x position of 40 on both sides: a content 600 wide at ratio 1 gives 520, from 40
    // to 560.
    const qreal w = content->width() - 80 * r;
    auto line = [this, w](quint32 colour) {
        Label *l = newStaticLabel(QString(), 26, 18, QStringLiteral("bold"), colour, QStringLiteral("middle"),
                                  QStringLiteral("center"));
        l->setWidth(w);
        return l;
    };
    cardManualWorkingGroup = new VGroup;
    cardManualWorkingGroup->setGap(6 * r);
    cardManualWorkingGroup->setHorizontalAlign(QStringLiteral("center"));
    Label *instruction = outlined(newStaticLabel(QStringLiteral("THẺ ĐANG CHỜ NẠP HỘ"), 34, 22, QStringLiteral("bold"),
                                                 0xBE1200, QStringLiteral("middle"), QStringLiteral("center")),
                                  4);
    instruction->setWidth(w);
    cardManualWorkingGroup->addChild(instruction);
    cardManualWorkingProvider = line(0xFFFFFF);
    cardManualWorkingCode = line(0xFFFFFF);
    cardManualWorkingTime = line(0xFFFFFF);
    cardManualWorkingStatus = line(0xFFD34D);
    for (Label *l : {cardManualWorkingProvider, cardManualWorkingCode, cardManualWorkingTime, cardManualWorkingStatus})
        cardManualWorkingGroup->addChild(l);
    cardManualWorkingGroup->setPos(40 * r, 30 * r);
    cardManualWorkingGroup->setVisible(false);
    content->addChild(cardManualWorkingGroup);

    errorLabel = newStaticLabel(QString(), 60, 18, QStringLiteral("bold"), 0xFF6A4D, QStringLiteral("middle"),
                                QStringLiteral("center"));
    errorLabel->setWidth(w);
    errorLabel->setPos(40 * r, 60 * r);
    errorLabel->setVisible(false);
    content->addChild(errorLabel);

    noticeLabel = newStaticLabel(QString(), 22, 14, QStringLiteral("normal"), 0xFFFFFF, QStringLiteral("middle"),
                                 QStringLiteral("center"));
    noticeLabel->setWidth(w);
    showInStack(noticeLabel, false);
    // The notice lies in bottomStack, outside cardGroup, so hiding the group does not hide it;
    // leaveCardManual does that separately.
    bottomStack->addChildAt(noticeLabel, 0);
}

// Takes the row out of the layout instead of only hiding it, so that the code row moves up into
// its place. The containsChild test makes repeated calls with the same value harmless, and index 0
// restores the row above the code row.
void TopupTabbedView::setSerialRow(bool present)
{
    const bool there = cardInputGroup->containsChild(seriHGroup);
    if (present && !there)
        cardInputGroup->addChildAt(seriHGroup, 0);
    else if (!present && there)
        cardInputGroup->removeChild(seriHGroup);
    // The input is a native field above the stage, so its own visibility is set along with its
    // row.
    serial->setVisible(present);
}

// Rebuilds the tiles for one of the tabs. A tile's index equals its provider's index in the
// config's cards, and the click handlers rely on that, so an entry must not be skipped here
// without changing them too.
void TopupTabbedView::fillCardTiles(const QJsonObject &config, bool manual)
{
    // removeChild leaves the tile alive, hence the delete. It takes effect at once, so this method
    // must not be called from a tile's own click.
    for (TopupCardItem *tile : std::as_const(cardTiles)) {
        cardProviders->removeChild(tile);
        delete tile;
    }
    cardTiles.clear();
    const QJsonArray cards = config.value(QLatin1String("cards")).toArray();
    for (int i = 0; i < cards.size(); ++i) {
        const QJsonObject provider = cards.at(i).toObject();
        auto *tile =
            new TopupCardItem(provider.value(QLatin1String("l")), JsonRead::text(provider.value(QLatin1String("n"))),
                              manual ? JsonRead::text(provider.value(QLatin1String("i"))) : QString());
        if (manual)
            tile->onClick([this, i] { manualTile_clickHandler(i); }, this);
        else
            tile->onClick([this, i] { cardTile_clickHandler(i); }, this);
        cardProviders->addChild(tile);
        cardTiles.append(tile);
    }
    cardInputRow->setVisible(false);
    // Each tab remembers its own provider. With cards A, B, C and B remembered, the loop calls the
    // handler with index 1, just as a press would, and the input row appears. If the remembered
    // provider is no longer listed, no tile is selected and the row stays hidden.
    const QString remembered = manual ? nccManual : ncc;
    for (int i = 0; i < cardTiles.size(); ++i) {
        if (!remembered.isEmpty() && cardTiles.at(i)->provider == remembered) {
            if (manual)
                manualTile_clickHandler(i);
            else
                cardTile_clickHandler(i);
            // The first match wins if a provider is listed twice.
            break;
        }
    }
}

// The selected tile stops taking the mouse, so a second press does not run its handler again; the
// others take it once more. An index outside the list deselects every tile.
void TopupTabbedView::selectTile(QList<TopupCardItem *> &tiles, int index)
{
    for (int i = 0; i < tiles.size(); ++i) {
        TopupCardItem *tile = tiles.at(i);
        if (i == index) {
            tile->showSelected();
            tile->setMouseEnabled(false);
        } else {
            tile->hideSelected();
            tile->setMouseEnabled(true);
        }
    }
}

void TopupTabbedView::enterCard()
{
    if (!cardGroup)
        buildCardGroup();
    // Needed after a visit to the manual tab, where checkManual hides the shared group.
    cardGroup->setVisible(true);
    const QJsonObject config = cardConfig();
    cardTitle->setText(JsonRead::text(config.value(QLatin1String("title"))).toUpper());
    cardInstruct->setText(JsonRead::text(config.value(QLatin1String("instruct"))));
    // The instruction picture belongs to the manual form only, so it is emptied and taken out of
    // the line the two tabs share.
    providerInstructImage->clearSource();
    if (providerLine->containsChild(providerInstructImage))
        providerLine->removeChild(providerInstructImage);
    setSerialRow(JsonTruth::isTruthy(config.value(QLatin1String("seri_required"))));
    isBoundToManual = false;
    fillCardTiles(config, false);
}

void TopupTabbedView::cardTile_clickHandler(int index)
{
    selectTile(cardTiles, index);
    const QJsonArray cards = cardConfig().value(QLatin1String("cards")).toArray();
    ncc = JsonRead::text(cards.at(index).toObject().value(QLatin1String("n")));
    cardInputRow->setVisible(true);
}

// Stops at the first missing field, so the player gets one dialog at a time. The serial counts
// only where the config requires it, as its row is absent otherwise. Trimming serves the test
// alone: blanks are refused, while a code typed with spaces around it is sent with them.
bool TopupTabbedView::cardInputsFilled(const QJsonObject &config)
{
    if (JsonTruth::isTruthy(config.value(QLatin1String("seri_required"))) && serial->text().trimmed().isEmpty()) {
        Dialog::showErrorDialog(nullptr, QStringLiteral("Vui lòng nhập số Seri!"));
        return false;
    }
    if (code->text().trimmed().isEmpty()) {
        Dialog::showErrorDialog(nullptr, QStringLiteral("Vui lòng nhập mã thẻ cào!"));
        return false;
    }
    return true;
}

void TopupTabbedView::submitCard()
{
    if (!cardInputsFilled(cardConfig()))
        return;
    V::showLoadingDialog();
    ServerLink::send(QStringLiteral("game bank"),
                     {{QStringLiteral("kind"), QStringLiteral("usecard")},
                      {QStringLiteral("ncc"), ncc},
                      {QStringLiteral("serial"), serial->text()},
                      {QStringLiteral("code"), code->text()}},
                     [](const QJsonValue &reply) {
                         // Captures no view, so a reply that comes after the screen is closed
                         // still ends the wait dialog and reaches cardReplied, which is static.
                         V::hideLoadingDialog();
                         cardReplied(reply);
                     });
}

void TopupTabbedView::cardReplied(const QJsonValue &reply)
{
    // A reply without a data object reads as an empty one, so it falls into the failure branch.
    const QJsonObject data = reply.toObject().value(QLatin1String("data")).toObject();
    if (!JsonTruth::isTruthy(data.value(QLatin1String("success")))) {
        Dialog::showErrorDialog(nullptr, JsonRead::text(data.value(QLatin1String("error"))));
        return;
    }
    refreshCoins(data);
    Dialog::showInfoDialog(nullptr, TopupRules::cardSuccessText(data));
}

// Needs both the shared group and the manual faces, since checkManual hides all of them before it
// asks the server which one to show.
void TopupTabbedView::enterCardManual()
{
    if (!cardGroup)
        buildCardGroup();
    if (!errorLabel)
        buildManualFaces();
    checkManual();
}

void TopupTabbedView::leaveCardManual()
{
    // The faces are built on the first entry to the manual tab; before that there is nothing to
    // hide.
    if (!errorLabel)
        return;
    showInStack(noticeLabel, false);
    errorLabel->setVisible(false);
    cardManualWorkingGroup->setVisible(false);
}

// Asks for a host as well as the scheme: a relative path has no host, and an ftp address fails on
// the scheme. QUrl lowers the scheme's case, so capital letters in it do no harm.
bool TopupTabbedView::isWebAddress(const QString &url)
{
    const QUrl address(url);
    return address.isValid() && !address.host().isEmpty() &&
           (address.scheme() == QLatin1String("http") || address.scheme() == QLatin1String("https"));
}

// The fields that the check and the add request have in common; submitManual inserts the card's
// own on top.
QJsonObject TopupTabbedView::manualFields() const
{
    return {{QStringLiteral("aid"), CData::userHandshakeData.value(QLatin1String("uid"))},
            {QStringLiteral("acc"), CData::userHandshakeData.value(QLatin1String("account_code"))},
            {QStringLiteral("did"), CData::deviceId},
            {QStringLiteral("from"), QStringLiteral("game")},
            {QStringLiteral("key"), Config::CARD_TOPUP_KEY}};
}

// Asks the server about the player's manual card and shows the face that fits the answer. Runs on
// entering the tab and again after a card is accepted. Without a player id it returns before the
// wait dialog opens, so nothing is left waiting.
void TopupTabbedView::checkManual()
{
    if (!JsonRead::isPresent(CData::userHandshakeData.value(QLatin1String("uid"))))
        return;
    V::showLoadingDialog();
    refreshBonusLabel();
    // All three faces go first, so the answer reveals exactly one and none is left over from an
    // earlier check.
    cardGroup->setVisible(false);
    errorLabel->setVisible(false);
    cardManualWorkingGroup->setVisible(false);
    const QString url =
        JsonRead::text(manualConfig().value(QLatin1String("url")).toObject().value(QLatin1String("check")));
    // Becomes null if the view is destroyed while the request is under way.
    QPointer<TopupTabbedView> self(this);
    const auto answered = [self](bool error, const QString &text) {
        // Comes before the test of the view, because the wait dialog must go even if the screen
        // was closed or the tab changed meanwhile.
        V::hideLoadingDialog();
        if (!self || self->m_state != STATE_CARD_MANUAL)
            return;
        const TopupRules::ManualFace face = TopupRules::manualFace(error, text);
        switch (face.kind) {
        case TopupRules::ManualFace::Error:
            self->errorLabel->setText(face.error);
            self->errorLabel->setVisible(true);
            break;
        case TopupRules::ManualFace::Pending:
            self->cardManualWorkingProvider->setText(QStringLiteral("Nhà mạng: ") +
                                                     JsonRead::text(face.card.value(QLatin1String("ncc"))));
            self->cardManualWorkingCode->setText(QStringLiteral("Mã thẻ: ") +
                                                 JsonRead::text(face.card.value(QLatin1String("code"))));
            self->cardManualWorkingTime->setText(QStringLiteral("Thời gian: ") +
                                                 JsonRead::text(face.card.value(QLatin1String("time"))));
            self->cardManualWorkingStatus->setText(face.status);
            // cardGroup stays hidden here, so no further card can be entered while this one is
            // pending.
            self->cardManualWorkingGroup->setVisible(true);
            self->noticeLabel->setText(JsonRead::text(manualConfig().value(QLatin1String("notice"))));
            showInStack(self->noticeLabel, true);
            break;
        case TopupRules::ManualFace::Form:
            self->showManualForm();
            break;
        }
    };
    // An unusable address takes the same path as a failed request: the handler is called directly
    // with error set, which closes the wait dialog and lets manualFace choose the face.
    if (!isWebAddress(url)) {
        answered(true, {});
        return;
    }
    Common::postHTML(url, manualFields(), answered);
}

// Turns the shared group into the manual form, undoing what enterCard set for the card tab. Called
// only from checkManual's answer, after the view and the tab were checked.
void TopupTabbedView::showManualForm()
{
    const QJsonObject config = manualConfig();
    cardGroup->setVisible(true);
    // Only the text is set here; the notice is shown once a tile is selected, which fillCardTiles
    // does at once for a remembered provider.
    noticeLabel->setText(JsonRead::text(config.value(QLatin1String("notice"))));
    showContactButtons();
    cardTitle->setText(JsonRead::text(config.value(QLatin1String("title"))).toUpper());
    cardInstruct->setText(JsonRead::text(config.value(QLatin1String("instruct"))));
    if (!providerLine->containsChild(providerInstructImage))
        providerLine->addChild(providerInstructImage);
    setSerialRow(JsonTruth::isTruthy(config.value(QLatin1String("seri_required"))));
    isBoundToManual = true;
    fillCardTiles(config, true);
    refreshBonusLabel();
}

// The index must lie within cardTiles, as the instruction reference is read from the tile itself,
// while the provider code comes from the config's entry at the same index.
void TopupTabbedView::manualTile_clickHandler(int index)
{
    selectTile(cardTiles, index);
    providerInstructImage->clearSource();
    TopupCardItem::showReference(providerInstructImage, QJsonValue(cardTiles.at(index)->instruct));
    const QJsonArray cards = manualConfig().value(QLatin1String("cards")).toArray();
    nccManual = JsonRead::text(cards.at(index).toObject().value(QLatin1String("n")));
    cardInputRow->setVisible(true);
    showInStack(noticeLabel, true);
}

// Every check that can return early stands before showLoadingDialog, so that no refusal leaves the
// wait dialog open.
void TopupTabbedView::submitManual()
{
    const QJsonObject config = manualConfig();
    if (!cardInputsFilled(config))
        return;
    if (!JsonRead::isPresent(CData::userHandshakeData.value(QLatin1String("uid"))))
        return;
    const QString url = JsonRead::text(config.value(QLatin1String("url")).toObject().value(QLatin1String("add")));
    if (!isWebAddress(url)) {
        // The card's code goes nowhere but to a web address.
        Dialog::showErrorDialog(nullptr, TopupRules::TRY_LATER);
        return;
    }
    QJsonObject fields = manualFields();
    fields.insert(QStringLiteral("ncc"), nccManual);
    fields.insert(QStringLiteral("code"), code->text());
    // Both tabs share the inputs, so the serial field may still hold text typed in the card tab;
    // it is sent only when this config asks for it.
    if (JsonTruth::isTruthy(config.value(QLatin1String("seri_required"))))
        fields.insert(QStringLiteral("serial"), serial->text());
    V::showLoadingDialog();
    QPointer<TopupTabbedView> self(this);
    Common::postHTML(url, fields, [self](bool error, const QString &text) {
        V::hideLoadingDialog();
        // An empty or broken reply parses to an empty object, which has neither success nor data
        // and so ends in the last branch.
        const QJsonObject reply = QJsonDocument::fromJson(text.toUtf8()).object();
        const QJsonValue data = reply.value(QLatin1String("data"));
        const QString message = JsonRead::text(data.toObject().value(QLatin1String("message")));
        // A transport error comes first, whatever the text holds. Otherwise a refusal shows the
        // server's message only if data is an object: with data {"message": "m"} the player reads
        // m, with a plain string there the general text.
        if (error) {
            Dialog::showErrorDialog(nullptr, TopupRules::TRY_LATER);
        } else if (JsonTruth::isTruthy(reply.value(QLatin1String("success")))) {
            Dialog::showInfoDialog(nullptr, message);
            // The dialogs need no view, but a new check does. It replaces the form with whatever
            // face the server now reports, such as the pending card.
            if (self && self->m_state == STATE_CARD_MANUAL)
                self->checkManual();
        } else if (data.isObject()) {
            Dialog::showErrorDialog(nullptr, message);
        } else {
            Dialog::showErrorDialog(nullptr, TopupRules::TRY_LATER);
        }
    });
}
