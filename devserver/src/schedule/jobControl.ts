import type { App } from '../appTypes.js';
import { schedulerOf } from './scheduler.js';

/**
 * Test control of the job runs: hold each new run at its start (as a long run of a large school
 * takes its time) and see how many runs are held and how many presses joined a run under way.
 */
export const jobControlRoutes: Record<
  string,
  (app: App, body: Record<string, unknown>) => unknown
> = {
  'POST /job-runs': (app, body) => {
    const runs = schedulerOf(app).runs;
    if (typeof body.hold !== 'boolean') throw new Error('hold is true or false.');
    runs.hold(body.hold);
    return runs.state;
  },
  'GET /job-runs': (app) => schedulerOf(app).runs.state,
};
