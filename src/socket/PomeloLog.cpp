#include "socket/PomeloLog.h"

Q_LOGGING_CATEGORY(lcPomelo, "keldora.pomelo")
