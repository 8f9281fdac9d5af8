import type { App } from '../../appTypes.js';
import { refId } from './staffRecords.js';
import { ROTA } from './staffDuties.js';

const HOSTEL_ROSTERS = 'duty_rosters';

/**
 * Weekly duties were once kept among the hostel's duty rosters, where every administrator's
 * computer pulled them and could store none (a roster needs a ward and a day), so every pull of
 * the rosters failed. A data file from then has them moved to their own store at start-up, under
 * the same ids (the duties of each day name theirs), and the rosters' computers told they left.
 */
export function moveWeeklyDutiesToTheirStore(app: App): void {
  const strays = app.records
    .list(HOSTEL_ROSTERS, { school: null })
    .filter((r) => Array.isArray(r.data.weekdays) && !refId(r.data.ward));
  if (strays.length === 0) return;
  const schools = new Set<string>();
  app.db.transaction(() => {
    for (const rota of strays) {
      app.records.write(ROTA, { ...rota.data });
      app.writer.remove(rota);
      if (rota.school) schools.add(rota.school);
    }
  })();
  for (const school of schools) app.writer.notify(school, [HOSTEL_ROSTERS]);
  console.log(`[devserver] moved ${strays.length} weekly duties out of the hostel duty rosters`);
}
