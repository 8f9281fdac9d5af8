// A partial answer about the signed-in school (a settings save, a logo upload) is merged into
// the school on hand: it carries the current id so `setSchool` merges instead of replacing.
import type { ThunkAction, UnknownAction } from '@reduxjs/toolkit';
import type { StoredRecord } from './records';
import { setSchool, type SchoolState } from './schoolSlice';

export function mergeSchool(
  fields: StoredRecord,
): ThunkAction<void, { school: SchoolState }, unknown, UnknownAction> {
  return (dispatch, getState) => {
    const currentId = getState().school.school.id;
    dispatch(setSchool(currentId === undefined ? fields : { ...fields, id: currentId }));
  };
}
