#include "model/usermessages.h"
