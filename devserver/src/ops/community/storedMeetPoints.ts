import type { App } from '../../appTypes.js';
import { termOfDay } from '../finance/paymentTerm.js';
import { dayKeyOf } from '../platform/serverClock.js';
import { followMeet } from './houseCupEntries.js';
import { MEETS } from './sportsMeetRecord.js';

// A meet kept from before the server made House Cup entries, with its switch on, would add its
// points only when next edited. Once, as the server starts, each such meet gets its entries;
// one already in step is left alone, so a later start writes nothing.

/**
 * Makes the House Cup entries of every live meet counting toward the Cup. A meet held before
 * counts in the term its start day falls in (the current term when none holds it), so an old
 * meet does not lift this term's Cup.
 */
export function addPointsOfStoredMeets(app: App): void {
  for (const meet of app.records.list(MEETS, { school: null })) {
    if (!meet.school || meet.data.countsTowardHouseCup !== true) continue;
    const day = dayKeyOf(meet.data.startDate);
    followMeet(app, meet, day ? termOfDay(app, meet.school, day) : null);
  }
}
