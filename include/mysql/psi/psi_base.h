#ifndef MYSQL_PSI_PSI_BASE_H
#define MYSQL_PSI_PSI_BASE_H

// Pieces shared by every instrumentation service.
//
// Each service is a table of function pointers that the runtime calls at
// every lock, allocation, file operation and thread. This program carries
// no monitoring: the tables it installs do nothing (psi_noop.h). A host that
// has monitoring replaces a table through the service's setter.

// A key of 0 means "not instrumented": services hand it out when they do not
// track the object.
#define PSI_NOT_INSTRUMENTED 0
#define PSI_INSTRUMENT_ME 0
#define PSI_DOCUMENT_ME ""

// Flags of an instrument's registration record.
#define PSI_FLAG_SINGLETON (1 << 0)
#define PSI_FLAG_MUTABLE (1 << 1)
#define PSI_FLAG_THREAD (1 << 2)
#define PSI_FLAG_STAGE_PROGRESS (1 << 3)

#define PSI_VOLATILITY_UNKNOWN 0

struct PSI_thread;

#endif  // MYSQL_PSI_PSI_BASE_H
