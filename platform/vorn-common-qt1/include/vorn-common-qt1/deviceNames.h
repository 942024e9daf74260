#pragma once
// Engine device type names as the engine reports them for each device.

#include <QString>

namespace vorn_common_qt {

inline const QString deviceNameAis = QStringLiteral("ais");
inline const QString deviceNameSim = QStringLiteral("sim");
inline const QString deviceNameBlended = QStringLiteral("blended");
inline const QString deviceNameRovan = QStringLiteral("rovan");
inline const QString deviceNameTss = QStringLiteral("tss");
inline const QString deviceNameLbl = QStringLiteral("lbl");
inline const QString deviceNameUsbl = QStringLiteral("usbl");
inline const QString deviceNameSoltavin = QStringLiteral("soltavin");

}
