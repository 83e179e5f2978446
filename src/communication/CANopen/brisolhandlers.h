#pragma once

// Knock controller handlers, attached with class 4 and their type.
#include "brisol/brisolcommunicationhandler.h"
