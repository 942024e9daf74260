#pragma once

// The geodesy types the view framework passes around.
#include <lxgeodesy1/coordLL.h>
#include <lxgeodesy1/coordSystemXY.h>
#include <lxgeodesy1/coordXY.h>
#include <lxgeodesy1/zone.h>
