#include "j1939device.h"

// Kept in its own file so that only programs that use the panel's J1939 node construct it.
NJ1939User::CJ1939Device J1939_Device_1;
