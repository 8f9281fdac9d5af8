// A change the server has confirmed to the signed-in school goes into the record on hand and into
// this computer's copy, unqueued (the server holds it already). The administrator's layout reads
// the school again from the local copy whenever a sync pass ends, which may be before the change
// is pulled: a change kept only in memory would be undone by that read, and a later save from the
// stale record would undo it on the server too.
import type { ThunkAction, UnknownAction } from '@reduxjs/toolkit';
import { keepServerCopy } from '../data/keepServerCopy';
import type { StoredRecord } from './records';
import { mergeSchool } from './schoolMerge';
import type { SchoolState } from './schoolSlice';

/** The store the administrator's engine keeps the school in. */
export const SCHOOL_STORE = 'school';

export function keepSchool(
  fields: StoredRecord,
  what = 'school',
): ThunkAction<Promise<void>, { school: SchoolState }, unknown, UnknownAction> {
  return async (dispatch, getState) => {
    dispatch(mergeSchool(fields));
    const id = getState().school.school.id;
    if (id === undefined || id === null) return;
    // The server holds the change: a failed local write is logged and the next pull mends it.
    // Guarded like any kept answer: a pull already under way carries the school from before.
    await keepServerCopy(SCHOOL_STORE, { ...fields, id }).catch((err: unknown) =>
      console.error(`[${what}] local copy not updated:`, err),
    );
  };
}
