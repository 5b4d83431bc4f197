#include "LogonStartParams.h"

LogonStartParamsRecord LogonStartParams = {nullptr, nullptr, nullptr, nullptr, nullptr, 1, {}};
