#pragma once

// The sound devices as the set-up wizard offers them. Qt lists, besides the sound server
// and the sound cards, the sound system's plug-ins (rate converters, channel mixers, the
// bridges to other sound systems), which a singer does not choose. The devices come first
// in Qt's order, named in words with the system's name in brackets; the plug-ins follow,
// marked as such. The names stay what is stored and opened.

#include <QString>

#include <vector>

struct CSoundDeviceItem
{
    QString name; // as Qt lists it: what is stored and opened
    QString text; // what the list shows
    bool plugin = false;
};

// Devices first, then plug-ins, each in the given order; empty names (Qt's own default
// device, which the wizard offers as "[Standardgerät]") and repeats are left out.
std::vector<CSoundDeviceItem> soundDeviceItems(const std::vector<QString>& names);
