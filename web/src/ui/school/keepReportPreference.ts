// One entry of the school's report preferences that the server has confirmed (the health report
// schedule, the benchmarking opt-in) goes into the school on hand and this computer's copy,
// beside the entries other cards keep there.
import type { ThunkAction, UnknownAction } from '@reduxjs/toolkit';
import { isPlainObject } from '@tvh/common/data/withoutTypenames';
import { keepSchool } from '../store/keepSchool';
import type { StoredRecord } from '../store/records';
import type { SchoolState } from '../store/schoolSlice';

export function keepReportPreference(
  key: string,
  entry: Record<string, unknown>,
): ThunkAction<Promise<void>, { school: SchoolState }, unknown, UnknownAction> {
  return async (dispatch, getState) => {
    const prefs = getState().school.school.reportPreferences;
    const reportPreferences = { ...(isPlainObject(prefs) ? prefs : {}), [key]: entry };
    await dispatch(keepSchool({ reportPreferences } as StoredRecord, key));
  };
}
