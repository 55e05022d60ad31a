// Every message of the server protocol, generated from schemas/. Costly to compile: include it from .cpp files only,
// and messages_fwd.h from headers.
#pragma once

#include "protocol/messages_fwd.h"
#include "protocol/schemas/request_generated.h"
#include "protocol/schemas/response_generated.h"
