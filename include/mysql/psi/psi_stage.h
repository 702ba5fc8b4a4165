/*
 * Declares the stage service, which tracks what a thread is busy with. Stage names are registered,
 * then start_stage opens one by key and returns its progress record. get_current_stage_progress
 * fetches that record again, and end_stage closes the stage. The last two take no arguments, so
 * they act on whatever stage the service considers current. Reached through psi_stage_service.
 */
#ifndef MYSQL_PSI_PSI_STAGE_H
#define MYSQL_PSI_PSI_STAGE_H

// Stage instrumentation service: what a thread is busy with.

#include "mysql/psi/psi_base.h"

typedef unsigned int PSI_stage_key;

// Unlike the other info structs, the key is held by value, and register_stage takes an array of
// pointers to these entries.
struct PSI_stage_info {
  PSI_stage_key m_key;
  const char *m_name;
  unsigned int m_flags;
  const char *m_documentation;
};

// Two counters the caller can update while a stage runs, for example 40 of an estimated 100 units
// done.
struct PSI_stage_progress {
  unsigned long long m_work_completed;
  unsigned long long m_work_estimated;
};

typedef void (*register_stage_v1_t)(const char *category, PSI_stage_info **info,
                                    int count);
// src_line is a plain int here, where the other services take unsigned int.
typedef PSI_stage_progress *(*start_stage_v1_t)(PSI_stage_key key,
                                                const char *src_file,
                                                int src_line);
typedef PSI_stage_progress *(*get_current_stage_progress_v1_t)();
typedef void (*end_stage_v1_t)();

struct PSI_stage_service_t {
  register_stage_v1_t register_stage;
  start_stage_v1_t start_stage;
  get_current_stage_progress_v1_t get_current_stage_progress;
  end_stage_v1_t end_stage;
};

extern PSI_stage_service_t *psi_stage_service;
void set_psi_stage_service(PSI_stage_service_t *service);

#endif  // MYSQL_PSI_PSI_STAGE_H
