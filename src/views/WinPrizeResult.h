#pragma once

#include "views/base/BasicGroup.h"

class HGroup;
class ImageButton;
class Label;

// The panel at the bottom centre of the table that shows the server's text
// about the result of a won hand. Its buttons hide it, or share a picture of
// the text: uploaded to the web site and, on a phone, shared on the social
// network with the fan page's link.
class WinPrizeResult : public BasicGroup
{
    Q_OBJECT
public:
    static inline const QString SHARE_FAILED_TEXT =
        QStringLiteral("Chia sẻ không thành công, quý khách vui lòng thử lại sau.\nChúng tôi chân thành xin lỗi vì sự "
                       "bất tiện này!");
    static inline const QString IMAGE_PREFIX = QStringLiteral("data:image/jpg;base64,");

    WinPrizeResult();

    void setMessage(const QString &text);
    void hide_clickHandler();
    void share_clickHandler();

    // The area that holds the text: what the shared picture shows.
    Group *groupMessage = nullptr;
    Label *winPrizeMessage = nullptr;
    HGroup *buttonGroup = nullptr;
    ImageButton *shareButton = nullptr;
    ImageButton *hideButton = nullptr;

private:
    void upload(const QByteArray &jpeg, const QString &text);
    void uploaded(bool error, const QString &answer);
};
