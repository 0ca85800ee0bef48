#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// Values copied from the hello answer, the access keys of the web services and
// the numeric vocabulary of the match protocol shared with the game server.
class Config
{
public:
    // From the hello answer. Empty records and lists until it arrives, so
    // every feature switch reads as off.
    static inline QJsonObject PAYMENT;
    static inline QJsonArray ANNOUNCEMENTS;
    static inline QJsonObject REMOTE_CONFIG;
    static inline QJsonArray REGIONS;
    static inline QString THUMB_URL;
    // Unset (undefined) until the hello answer.
    static inline QJsonValue AUTH = QJsonValue(QJsonValue::Undefined);
    static inline QJsonValue FACEBOOK_URL = QJsonValue(QJsonValue::Undefined);
    static inline QJsonValue FACEBOOK_APP_URL = QJsonValue(QJsonValue::Undefined);
    static inline QJsonValue FACEBOOK_URL_LOGOUT = QJsonValue(QJsonValue::Undefined);
    static inline QJsonValue SR = QJsonValue(QJsonValue::Undefined);

    // Access key sent as `key` with error reports and feedback (17 characters).
    static inline QString FB_KEY = QStringLiteral("mQUgeP0YY2joZbs8c");
    // Client token of the account web services (16 lower-case letters and digits).
    static inline QString CLIENT_TOKEN = QStringLiteral("urrez1xfyvi1pzzv");
    // Key that the manual card top-up service expects (14 letters and digits).
    static inline QString CARD_TOPUP_KEY = QStringLiteral("8BRMVSTXASF9LC");

    // The code `a` of a match action.
    struct MatchAction
    {
        int BAT_DAU = -1;
        int CHIA_BAI = 1;
        int CHOI = 5;
        int DANH = 11;
        int MO = 12;
        int CHIU = 14;
        int TRA_CUA = 15;
        int AN = 16;
        int U = 17;
        int BI_BAO = 18;
        int KIEM_TRA_U_NOTOK = 19;
        int KIEM_TRA_U_NOTOK_BI_BAO = 20;
        int KIEM_TRA_U_NOTOK_BO_U = 21;
        int KIEM_TRA_U_OK = 22;
        int XUONG = 23;
        int CHON_CUOC = 24;
        int KIEM_TRA_U_OK_CHON_CUOC = 25;
        int KET_QUA_U_VI_PHAM_BAT_BUOC_U = 26;
        int KET_QUA_U_VI_PHAM_THUA_CUOC = 27;
        int CAP_NHAT_VIEWER = 30;
        int TEMP_LEFT = 31;
        int CAP_NHAT_CARD_LIST = 32;
        int VAO_LAI = 33;
        int XEM_NOC = 50;
        int BOC_CHO = 200;
        int MO_FIRST_CARD = 300;
        int HA_DOVO = 301;
        int CO_THE_U = 302;
        int CO_THE_AN = 303;
        int GUI_BAI = 312;
        int GUI_BAI_DANH = 313;
        int GUI_BAI_U = 314;
        int HA_DOVO_NOTOK = 315;
        int GUI_BAI_NOTOK = 316;
        int DANH_NOTOK = 318;
    };

    // The state of a match: the server's `s` and the client's `status`.
    struct MatchStatus
    {
        int CHUA_CHOI = 0;
        int DANG_CHIA_BAI = 1;
        int DANG_CHOI = 5;
        int DANG_CHON_CUOC = 11;
    };

    // Count-down lengths in seconds. BOC_BAI becomes the table's turn time
    // at the start of every hand.
    struct MatchWait
    {
        int CHIA_BAI = 29;
        int XEP_BAI = 30;
        int BOC_BAI = 10;
        int HA_DOVO = 20;
        int BAO = 3;
        int KIEM_TRA_U_OK = 10;
        int SAU_KHI_U_XONG = 5;
        int SAU_KHI_U_XONG_U_LAO = 15;
        int TAT_CA_ROI_BAN = 1;
    };

    // A player's state in the match record's player list.
    struct OpponentStatus
    {
        int BINH_THUONG = 0;
        int BI_BAO = 1;
        int SAN_SANG_U = 2;
        int DA_BAM_U = 3;
        int BO_U = 4;
        int DA_ROI_BAN = 5;
    };

    // `status` of the pushed "push out".
    struct PushOut
    {
        int NO_PLAY = 1;
        int DUPLICATE_SESSION = 2;
        int ADMIN_CLOSED = 3;
    };

    // `jt` of the pushed "rooms".
    struct JoinType
    {
        int NORMAL = 1;
        int PLAY_NOW = 2;
        int HS_AGAIN = 3;
    };

    // MATCH_STATUS, MATCH_ACTION and MATCH_WAIT may be changed; the others are constant.
    static MatchStatus MATCH_STATUS;
    static MatchAction MATCH_ACTION;
    static MatchWait MATCH_WAIT;
    static const OpponentStatus OPPONENT_STATUS;
    static const PushOut PUSH_OUT;
    static const JoinType JOIN_TYPE;
};

inline Config::MatchStatus Config::MATCH_STATUS{};
inline Config::MatchAction Config::MATCH_ACTION{};
inline Config::MatchWait Config::MATCH_WAIT{};
inline constexpr Config::OpponentStatus Config::OPPONENT_STATUS{};
inline constexpr Config::PushOut Config::PUSH_OUT{};
inline constexpr Config::JoinType Config::JOIN_TYPE{};
