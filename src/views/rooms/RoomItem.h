#pragma once

#include "views/base/BasicGroup.h"

#include <QJsonObject>

class Box;
class Label;

// One tile of the rooms screen's room list: the room's name and how many of
// its 36 places are taken, on a band coloured by occupancy, with a halo while
// it is the chosen room. Taps are the rooms screen's business.
class RoomItem : public BasicGroup
{
    Q_OBJECT
public:
    struct Band
    {
        quint32 box;
        quint32 text;
    };
    static constexpr quint32 HALO_COLOR = 0xE1BA0B;

    // The tile keeps its record; updateStatus writes into it.
    explicit RoomItem(const QJsonObject &record);

    QString roomId() const;
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected = true);
    // New occupancy (0 to 100) and its text, e.g. "12/36".
    void updateStatus(double count, const QString &text);

    const QJsonObject &record() const { return m_record; }
    // The colours of an occupancy percentage.
    static Band bandOf(double count);

    Box *halo() const { return m_halo; }
    Box *statusBox() const { return m_statusBox; }
    Label *nameLabel() const { return m_name; }
    Label *statusLabel() const { return m_status; }

private:
    void applyBand();

    QJsonObject m_record;
    Box *m_halo = nullptr;
    Box *m_statusBox = nullptr;
    Label *m_name = nullptr;
    Label *m_status = nullptr;
    bool m_selected = false;
};
