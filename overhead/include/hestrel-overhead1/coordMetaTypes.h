#pragma once
// The positions as Qt meta-types: data store values and the arguments of
// queued signals. Included by every header whose signals or slots carry one,
// before its class, so that no meta-object uses the types undeclared.

#include <lxgeodesy1/coordLL.h>
#include <lxgeodesy1/coordXY.h>

#include <QMetaType>

Q_DECLARE_METATYPE(lxgeodesy::coordLL_t)
// Also declared by the map view; one declaration per translation unit.
#ifndef LXGEODESY_COORDXY_METATYPE
#define LXGEODESY_COORDXY_METATYPE
Q_DECLARE_METATYPE(lxgeodesy::coordXY_t)
#endif
