import type { App } from '../appTypes.js';
import { healthReportJob } from '../ops/analytics/healthReportMaking.js';
import { opsCheckJob } from '../ops/oversight/opsCheck.js';
import { ledgerCheckpointJob } from '../ops/oversight/ledgerCheckpoints.js';
import { alertCheckJob, alertSummaryJob } from '../ops/welfare/alertCheck.js';
import { schedulerOf, type ScheduledJob, type Scheduler } from './scheduler.js';

// The work the server does for every school on its clock. A job joins by being listed here; its
// module says when it falls due (from the school's settings) and what one run does.

export const SCHOOL_JOBS: readonly ScheduledJob[] = [
  alertCheckJob as ScheduledJob,
  alertSummaryJob as ScheduledJob,
  opsCheckJob as ScheduledJob,
  healthReportJob as ScheduledJob,
  ledgerCheckpointJob as ScheduledJob,
];

/**
 * Registers the school jobs on the app's scheduler, so "run now" works; with `timer` the
 * scheduler also starts looking for due work (the server a school runs, not unit tests).
 */
export function scheduleSchoolJobs(app: App, opts: { timer: boolean }): Scheduler {
  const scheduler = schedulerOf(app);
  for (const job of SCHOOL_JOBS)
    if (!scheduler.jobNames().includes(job.name)) scheduler.register(job);
  if (opts.timer) scheduler.start();
  return scheduler;
}
