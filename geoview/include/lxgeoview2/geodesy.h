#pragma once

// The geodesy types the view framework passes around.
#include <lxgeodesy1/coordSystem.h>
