#pragma once

#include <QJsonObject>
#include <QString>
#include <functional>

// The feedback service: what the player writes to customer support and the
// player's error reports, sent as form fields with the app's access key.
class FeedbackUpload
{
public:
    // The player's own reports and messages; the app's automatic error
    // reports are type 2.
    static constexpr int PLAYER_FEEDBACK = 0;
    // The picture of a message that has none: a PNG of one pixel, 70 bytes.
    static const QString PLACEHOLDER_IMAGE;

    // {key, type 0, account_id, feedback_description, base64_image}.
    static QJsonObject fields(const QString &description, const QString &base64Image);
    // done(true) once the service took the fields: the request succeeded and
    // the answer is not a refusal {status: false}.
    static void send(const QJsonObject &fields, std::function<void(bool accepted)> done);
};
