#pragma once

// The temperature scanner's handler lives in its own library; the device manager creates it by this name.
#include "communication/CANopen/varnotek/tervamicvarnotek.h"
